#pragma once
// The game's only door to the store: it defines the products of the product table, runs one purchase
// at a time for the shop, grants what the store delivers exactly once per order, saves, confirms, and
// reports each clicked purchase for a second verification.
//
// An order is granted at most once: its transaction id enters the player's saved list of granted orders
// before the grant, and an order already listed is only saved and confirmed. An order is confirmed only
// once a save holding its grant and its id has been written: the store delivers an unconfirmed order
// again, and the saved list then tells whether that save reached the disk. An order that no click waits
// for (an earlier run died mid-purchase, or the store sent it by itself) gets the product's own grant. A
// grant that fails takes the id out of the list again and leaves the order unconfirmed. An order without
// a transaction id cannot be told from its redeliveries, so it is refused. A purchase the store leaves
// unanswered ends as failed after kPurchaseTimeoutSeconds on the real clock; a late order is then granted
// as one that no click waits for.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "data/tables/IAPProductConfig.h"
#include "device/StoreClient.h"
#include "engine/math/Vector3.h"
#include "platform/IAPProductId.h"

class IAPCtrl : public Foundation::MonoSingleton<IAPCtrl> {
 public:
  using Action = std::function<void()>;
  // Longer than a store's own payment dialogs take with a player typing; a store that never answers
  // must not keep the shop closed for the rest of the run.
  static constexpr double kPurchaseTimeoutSeconds = 120.0;

  // What the controller asks of the rest of the game; the start-up connects it.
  struct Services {
    // Guide step 103 is complete: queued lasting products may be granted at start-up.
    std::function<bool()> guideStep103Done;

    std::vector<std::pair<const char*, bool>> Hooks() const {
      return {{"guideStep103Done", bool(guideStep103Done)}};
    }
  };
  void Configure(Services services) { services_ = std::move(services); }
  const Services& Connected() const { return services_; }

  // Defines the products and starts the connection; returns while it is pending.
  void Init();
  bool Initialized() const { return _initialized; }
  bool Purchasing() const { return _purchasing; }
  // Ignored, with neither action ever run, before the products are fetched or while a purchase runs.
  void OnPurchaseClick(const std::string& productId, Action successCallback, Action failedCallback,
                       engine::Vector3 shopVec);
  std::shared_ptr<const device::Product> GetProduct(const std::string& productId) const;
  void RestorePurchases(std::function<void(bool)> callback);

  const std::vector<device::ProductDefinition>& ProductDefinitions() const { return _productDefinitions; }

 protected:
  void update() override;

 private:
  void InitializeIAP();
  void InitProductDefinitions();
  void FetchAllProducts();
  device::StoreEvents Handlers();

  void OnStoreConnected();
  void OnStoreDisconnected(const std::string& description);
  void OnProductsFetchedFailed(const std::vector<device::ProductDefinition>& failed);
  void OnProductsFetched(const std::vector<std::shared_ptr<const device::Product>>& products);
  void OnPurchasesFetched(const std::vector<device::Order>& orders);
  void OnPurchasesFetchFailed(const std::string& description);
  void OnPurchasePending(const device::Order& order);
  void OnPurchaseFailed(const device::Order& order);
  void OnPurchaseConfirmed(const device::Order& order);

  // The player flags of the four fixed products; other lasting products are queued for re-granting.
  void OnPurchaseSuccess(const device::Product& product);
  // Grants the order and saves; false when the grant or the save failed (the order must then stay
  // unconfirmed).
  bool Grant(const device::Order& order, const device::Product& product, bool clicked);
  void OnVerifyPurchase(const device::Order& order);
  // The waiting click ends as failed: its failure action runs, the shop takes clicks again.
  void FailPurchase();
  void EndPurchase();
  // False, with the reason logged, when the record could not be written.
  static bool Save(const device::Order* order = nullptr);

  std::vector<std::shared_ptr<IAPProductConfig>> _iapConfigList;
  engine::Vector3 _shopVec{};
  bool _initialized = false;
  bool _purchasing = false;
  std::string _purchasingProductId;
  double _purchaseStartedAt = 0.0;  // on the real clock
  Action _successPurchaseCallback;
  Action _failPurchaseCallback;
  std::shared_ptr<device::StoreClient> _storeController;
  std::vector<device::ProductDefinition> _productDefinitions;
  Services services_;
};
