#include "core/AppVersion.h"

#include "engine/text/Format.h"

namespace PelkFramework::Foundation {

void AppVersion::OnValueChanged() {
  Version =
      engine::text::format("{0}.{1}.{2}.{3}", MainVersion, StoreVersion, HotUpdateVersion, BuildVersion);
}

}  // namespace PelkFramework::Foundation
