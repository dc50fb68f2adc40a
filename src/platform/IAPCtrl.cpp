/*
 * Takes store purchases from connection to a granted, saved and confirmed order. InitializeIAP
 * subscribes and connects; the connection fetches products, and their arrival sets _initialized
 * and fetches earlier purchases. From then on OnPurchaseClick may start one purchase at a time. It
 * ends in OnPurchasePending, which confirms an order only after a successful save, or in
 * FailPurchase, which the timeout in update also uses. Order ids kept by the player manager stop a
 * redelivered order from being granted twice.
 */
#include "platform/IAPCtrl.h"

#include <exception>

#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/IAPProductMgr.h"
#include "engine/app/Application.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "platform/IAPReceipt.h"
#include "platform/PlatformFactory.h"

namespace {

constexpr int kNotForTheStore = 2;

PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

void Raise(EnumEventType type) {
  BaseEventArgs args(type);
  EventDispatcher::Instance()->TriggerEvent(args);
}

const char* PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case engine::RuntimePlatform::LinuxPlayer:
      break;
  }
  return "LinuxPlayer";
}

// Handlers reach the controller by handle: a store event after the controller has gone does nothing.
template <class... A>
std::function<void(const A&...)> Through(engine::Handle<IAPCtrl> self,
                                         void (IAPCtrl::*handler)(const A&...)) {
  return [self, handler](const A&... args) {
    if (IAPCtrl* live = self.get()) (live->*handler)(args...);
  };
}

}  // namespace

void IAPCtrl::Init() {
  InitializeIAP();
}

void IAPCtrl::InitializeIAP() {
  // The flag is set when products arrive, not here, so until then another call goes through the
  // set-up again.
  if (_initialized) return;
  engine::Log::info("IAP InitializeIAP");
  InitProductDefinitions();
  _storeController = device::storeClient();
  if (!_storeController) return;
  // Subscribed before connecting, so a store that answers inside connect finds its handlers in
  // place.
  _storeController->subscribe(Handlers());
  // A connection that throws ends the set-up, not the start-up: the controller stays without products.
  try {
    _storeController->connect({});
  } catch (const std::exception& e) {
    engine::Log::error(std::string("IAP connection failed: ") + e.what());
  }
}

void IAPCtrl::InitProductDefinitions() {
  // Cleared first, so a repeated set-up does not list a product twice.
  _productDefinitions.clear();
  _iapConfigList = IAPProductMgr::Instance()->IAPProductConfigs();
  for (const auto& row : _iapConfigList) {
    if (!row || row->platform == kNotForTheStore) continue;
    _productDefinitions.push_back({row->productId, static_cast<device::ProductType>(row->productType)});
  }
}

device::StoreEvents IAPCtrl::Handlers() {
  engine::Handle<IAPCtrl> self(this);
  device::StoreEvents events;
  events.storeConnected = [self] {
    if (IAPCtrl* live = self.get()) live->OnStoreConnected();
  };
  events.storeDisconnected = Through(self, &IAPCtrl::OnStoreDisconnected);
  events.productsFetchFailed = Through(self, &IAPCtrl::OnProductsFetchedFailed);
  events.productsFetched = Through(self, &IAPCtrl::OnProductsFetched);
  events.purchasesFetched = Through(self, &IAPCtrl::OnPurchasesFetched);
  events.purchasesFetchFailed = Through(self, &IAPCtrl::OnPurchasesFetchFailed);
  events.purchasePending = Through(self, &IAPCtrl::OnPurchasePending);
  events.purchaseFailed = Through(self, &IAPCtrl::OnPurchaseFailed);
  events.purchaseConfirmed = Through(self, &IAPCtrl::OnPurchaseConfirmed);
  return events;
}

void IAPCtrl::OnStoreConnected() {
  engine::Log::info("IAP OnStoreConnected");
  FetchAllProducts();
}

void IAPCtrl::FetchAllProducts() {
  // With an empty list no request is sent, so _initialized stays false and clicks are ignored.
  if (!_productDefinitions.empty() && _storeController) _storeController->fetchProducts(_productDefinitions);
}

void IAPCtrl::OnStoreDisconnected(const std::string&) {
  engine::Log::info("IAP OnStoreDisconnected");
}

void IAPCtrl::OnProductsFetchedFailed(const std::vector<device::ProductDefinition>& failed) {
  for (const auto& definition : failed) engine::Log::error("IAP 商品拉取失败: " + definition.id);
}

void IAPCtrl::OnProductsFetched(const std::vector<std::shared_ptr<const device::Product>>&) {
  engine::Log::info("IAP OnProductsFetched");
  // Set before the event is raised, so a listener that calls GetProduct or OnPurchaseClick gets
  // past their test of this flag.
  _initialized = true;
  if (_storeController) _storeController->fetchPurchases();
  Raise(EnumEventType::Event_IAP_Initialized);
}

void IAPCtrl::OnPurchasesFetchFailed(const std::string&) {
  engine::Log::info("IAP OnPurchasesFetchFailed");
}

// Lasting products bought earlier are granted again; products queued for re-granting are granted once
// the guide is past step 103, as the guide's own end would.
void IAPCtrl::OnPurchasesFetched(const std::vector<device::Order>& orders) {
  for (const device::Order& order : orders) {
    for (const device::CartItem& item : order.cart) {
      // Consumables are left out because this runs at each fetch and would hand them out again;
      // subscriptions pass along with non-consumables.
      if (!item.product || item.product->definition.type == device::ProductType::Consumable) continue;
      // Caught per item, so one product that fails does not keep the others from being restored.
      try {
        OnPurchaseSuccess(*item.product);
      } catch (const std::exception& e) {
        engine::Log::error("IAP restore of " + item.product->definition.id + " failed: " + e.what());
      }
    }
  }
  PlayerMgr* players = Players();
  if (players && services_.guideStep103Done && services_.guideStep103Done()) {
    try {
      players->RestoreNonConsumableProduct();
    } catch (const std::exception& e) {
      engine::Log::error(std::string("IAP restore of the queued products failed: ") + e.what());
    }
  }
  Save();
}

void IAPCtrl::OnPurchaseClick(const std::string& productId, Action successCallback, Action failedCallback,
                              engine::Vector3 shopVec) {
  // A click while another purchase is waiting is dropped and calls neither callback, which keeps
  // the stored callbacks tied to one product.
  if (!_initialized || _purchasing || !_storeController) return;
  _shopVec = shopVec;
  // The waiting state is complete before purchase is called: if the store answers inside that
  // call, OnPurchasePending must already recognise the click.
  _purchasing = true;
  _purchasingProductId = productId;
  // Real time, so the timeout also runs out while the game's time scale is 0.
  _purchaseStartedAt = engine::Time::realtimeAsDouble();
  _successPurchaseCallback = std::move(successCallback);
  _failPurchaseCallback = std::move(failedCallback);
  _storeController->purchase(productId);
}

void IAPCtrl::update() {
  // A timeout does not void the order: if it arrives later, OnPurchasePending finds no click
  // waiting and Grant hands the product out through GrantPurchasedProduct.
  if (!_purchasing || engine::Time::realtimeAsDouble() - _purchaseStartedAt < kPurchaseTimeoutSeconds) return;
  engine::Log::warning("IAP purchase of " + _purchasingProductId + " unanswered by the store; it failed");
  FailPurchase();
}

// The first cart item decides the product. An order that matches the waiting click uses that
// click's callback; another one, such as a redelivered order, is granted without it and leaves the
// waiting purchase open.
void IAPCtrl::OnPurchasePending(const device::Order& order) {
  const device::Product* product = !order.cart.empty() ? order.cart.front().product.get() : nullptr;
  if (!product) {
    // An order without a product is no purchase: the click waiting for it fails, nothing is confirmed.
    FailPurchase();
    return;
  }
  const bool clicked = _purchasing && product->definition.id == _purchasingProductId;
  // Without an id the order could not be remembered as granted, so a redelivery would look like a
  // new purchase.
  if (order.transactionId.empty()) {
    engine::Log::error("IAP order for " + product->definition.id +
                       " without a transaction id refused: nothing granted, not confirmed");
    if (clicked) FailPurchase();
    return;
  }
  PlayerMgr* players = Players();
  // For example, order T1 is granted but its save fails, so it stays unconfirmed. When T1 comes
  // back in the same run it is found here, saved again and confirmed, without a second grant.
  const bool granted = players && players->IsOrderGranted(order.transactionId);
  // A listed order may come back because the save holding it failed: it is confirmed once one is written.
  const bool confirmable = granted ? Save(&order) : Grant(order, *product, clicked);
  // Before confirm, so a store that reports back inside that call finds no purchase waiting.
  if (clicked) EndPurchase();
  if (confirmable && _storeController) _storeController->confirm(order);
  engine::Log::info("IAP OnPurchasePending: " + order.text());
}

// True only when the grant steps finished and the save was written; on false the caller leaves the
// order unconfirmed.
bool IAPCtrl::Grant(const device::Order& order, const device::Product& product, bool clicked) {
  PlayerMgr* players = Players();
  if (!players) return false;
  const std::string& id = product.definition.id;
  // Remembered before the grant, so a save made during the grant steps already holds the id. If a
  // step throws, the id is forgotten again and a redelivered order gets a new attempt.
  players->RememberGrantedOrder(order.transactionId);
  // Moved out of the member before it runs, so it cannot run twice. The local copy stays set
  // afterwards and marks the order as a click's own.
  Action success = clicked ? std::move(_successPurchaseCallback) : Action{};
  if (clicked) _successPurchaseCallback = nullptr;
  bool ok = true;
  try {
    OnPurchaseSuccess(product);
    if (success) {
      success();
    } else {
      players->GrantPurchasedProduct(id);
    }
  } catch (const std::exception& e) {
    ok = false;
    players->ForgetGrantedOrder(order.transactionId);
    engine::Log::error("IAP grant of " + id + " for order " + order.transactionId + " failed: " + e.what());
  }
  // Runs after a failed grant too, so the forgotten id does not linger in the saved record.
  const bool saved = Save(&order);
  // After the save: a report that fails must not cost the player the purchase.
  if (ok && success) {
    try {
      OnVerifyPurchase(order);
    } catch (const std::exception& e) {
      engine::Log::error("IAP second verification of order " + order.transactionId + " failed: " + e.what());
    }
  }
  return ok && saved;
}

// Shared by new and restored purchases. Ids with an effect of their own are matched first, other
// non-consumables are queued for re-granting, and an unmatched consumable or subscription changes
// nothing here, since Grant hands it out.
void IAPCtrl::OnPurchaseSuccess(const device::Product& product) {
  const std::string& id = product.definition.id;
  PlayerMgr* players = Players();
  if (!players) return;
  if (id == IAPProductId::IAP_NoAd) {
    players->SetIAPNoAllAd();
    Raise(EnumEventType::Event_IAP_NoAllAds);
    PlatformFactory::Instance()->hideBanner();
  } else if (id == IAPProductId::IAP_NoAd_m) {
    players->SetIAPNoAd();
    Raise(EnumEventType::Event_IAP_NoAds);
    PlatformFactory::Instance()->hideBanner();
  } else if (id == IAPProductId::IAP_Lv1Cannon) {
    players->player().gunAll = true;
  } else if (id == IAPProductId::IAP_MaxCannon) {
    // Sets both flags, so a test of gunAll alone accepts this purchase as well.
    players->player().gunMaxAll = true;
    players->player().gunAll = true;
  } else if (product.definition.type == device::ProductType::NonConsumable) {
    players->AddNeedRestoreProduct(id);
  }
}

void IAPCtrl::OnVerifyPurchase(const device::Order& order) {
  if (order.receipt.empty() || order.cart.empty() || !order.cart.front().product) return;
  const device::Product& product = *order.cart.front().product;
  // Invariant text whatever the global locale: "4.99".
  const std::string number = product.metadata.localizedPrice.toString();
  const IAPReceiptIds ids = ReadReceiptIds(order.receipt);
  // 1 for a subscription, 0 for consumables and lasting products alike.
  const int purchaseType = product.definition.type == device::ProductType::Subscription ? 1 : 0;
  PlatformFactory::Instance()->AnalyticsPurchaseSecondVerify(number, product.metadata.isoCurrencyCode,
                                                             ids.purchaseToken, product.definition.id,
                                                             purchaseType, ids.orderId);
}

void IAPCtrl::OnPurchaseFailed(const device::Order& order) {
  FailPurchase();
  engine::Log::info("IAP OnPurchaseFailed: " + order.text());
}

void IAPCtrl::OnPurchaseConfirmed(const device::Order&) {
  engine::Log::info("IAP OnPurchaseConfirmed");
}

// Does nothing when no purchase is waiting, so a store failure that follows the timeout cannot
// call the failure callback again.
void IAPCtrl::FailPurchase() {
  if (!_purchasing) return;
  Action failed = std::move(_failPurchaseCallback);
  // Cleared before the callback runs, so the callback may start a new purchase; clearing
  // afterwards would wipe that purchase's state.
  EndPurchase();
  if (failed) failed();
}

void IAPCtrl::EndPurchase() {
  _purchasing = false;
  _purchasingProductId.clear();
  _successPurchaseCallback = nullptr;
  _failPurchaseCallback = nullptr;
}

// False when there is no player or the write failed. The failure is logged only when an order is
// passed, as that order then stays unconfirmed.
bool IAPCtrl::Save(const device::Order* order) {
  PlayerMgr* players = Players();
  if (!players) return false;
  if (players->RecordPlayer()) return true;
  if (order)
    engine::Log::error(
        "IAP order " + order->transactionId +
        " left unconfirmed for the store to deliver again: the save failed: " + players->LastSaveError());
  return false;
}

// Null until the products have been fetched, even when the store client already exists.
std::shared_ptr<const device::Product> IAPCtrl::GetProduct(const std::string& productId) const {
  if (!_initialized || !_storeController) return nullptr;
  return _storeController->getProduct(productId);
}

// The callback runs only for a restore that was started: before initialization, or on a platform
// other than IPhonePlayer, the method logs and returns without calling it.
void IAPCtrl::RestorePurchases(std::function<void(bool)> callback) {
  if (!_initialized || !_storeController) {
    engine::Log::info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const engine::RuntimePlatform platform = engine::Application::platform();
  if (platform != engine::RuntimePlatform::IPhonePlayer) {
    engine::Log::info(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                      PlatformName(platform));
    return;
  }
  engine::Log::info("RestorePurchases started ...");
  _storeController->restoreTransactions([callback = std::move(callback)](bool ok, const std::string& error) {
    if (callback) callback(ok);
    if (!ok && !error.empty()) engine::Log::error("RestorePurchases failed: " + error);
  });
}
