/*
 * Declares one small interface per UI event, each pairing a handler method with the data type it
 * receives. A component inherits the interfaces it wants and overrides their methods.
 * events::execute finds an interface by casting each component, then calls it through deliver.
 */
#pragma once
// The handler interfaces, one virtual each. A component implements the ones it wants; delivery goes to
// active, enabled components only (ExecuteEvents.h).
#include "engine/ui/EventData.h"

namespace engine {

// `EventData` lets execute<H> work out its argument type from the interface alone. `kEvent` is the
// method's name as text, which labels the guarded call. deliver gives each interface the same
// entry point, so generic code need not know the method's own name.
#define QUARNFELL_UI_HANDLER(Interface, method, Data)    \
  class Interface {                                      \
   public:                                               \
    using EventData = Data;                              \
    static constexpr const char* kEvent = #method;       \
    virtual ~Interface() = default;                      \
    virtual void method(Data& eventData) = 0;            \
    void deliver(Data& eventData) { method(eventData); } \
  };

// The third argument fixes what the sender must build: execute casts its data pointer back to
// exactly this type.
QUARNFELL_UI_HANDLER(PointerEnterHandler, onPointerEnter, PointerEventData)
QUARNFELL_UI_HANDLER(PointerExitHandler, onPointerExit, PointerEventData)
QUARNFELL_UI_HANDLER(PointerDownHandler, onPointerDown, PointerEventData)
QUARNFELL_UI_HANDLER(PointerUpHandler, onPointerUp, PointerEventData)
QUARNFELL_UI_HANDLER(PointerClickHandler, onPointerClick, PointerEventData)
QUARNFELL_UI_HANDLER(InitializePotentialDragHandler, onInitializePotentialDrag, PointerEventData)
QUARNFELL_UI_HANDLER(BeginDragHandler, onBeginDrag, PointerEventData)
QUARNFELL_UI_HANDLER(DragHandler, onDrag, PointerEventData)
QUARNFELL_UI_HANDLER(EndDragHandler, onEndDrag, PointerEventData)
QUARNFELL_UI_HANDLER(DropHandler, onDrop, PointerEventData)
QUARNFELL_UI_HANDLER(ScrollHandler, onScroll, PointerEventData)
QUARNFELL_UI_HANDLER(SelectHandler, onSelect, BaseEventData)
QUARNFELL_UI_HANDLER(DeselectHandler, onDeselect, BaseEventData)
QUARNFELL_UI_HANDLER(UpdateSelectedHandler, onUpdateSelected, BaseEventData)
QUARNFELL_UI_HANDLER(MoveHandler, onMove, AxisEventData)
QUARNFELL_UI_HANDLER(SubmitHandler, onSubmit, BaseEventData)
QUARNFELL_UI_HANDLER(CancelHandler, onCancel, BaseEventData)

#undef QUARNFELL_UI_HANDLER

}  // namespace engine
