// The four currencies: add, spend and test. Every change raises its event; balances never go below zero.
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"

using Foundation::Long2;

namespace {

// A price above the balance takes what is there: 5 minus 8 gives -3, which becomes 0. No shortfall
// is reported, so a caller that must refuse the purchase has to ask IsEnoughCoin first.
void CutClamped(Long2& balance, const Long2& price) {
  balance = balance - price;
  if (balance < Long2()) balance = Long2();
}

}  // namespace

// Leads each currency to its own method, which changes the balance and raises the event. An
// unknown type changes nothing and raises nothing.
void PlayerMgr::AddCoin(CoinType coinType, Long2 amount) {
  switch (coinType) {
    case CoinType::money:
      return AddMoney(amount);
    case CoinType::diamond:
      return AddDiamond(amount);
    case CoinType::suiPian:
      return AddSuiPian(amount);
    case CoinType::suiPian_skin:
      return AddSuiPian_Skin(amount);
    default:
      return;
  }
}

// Every coin gain takes the running income-up prop's factor.
void PlayerMgr::AddMoney(Long2 income) {
  // _moneyAdd is the extra share, not the whole factor: at 0 the income is unchanged, at 0.5 an
  // income of 200 becomes 300.
  float factor = _moneyAdd + 1.0f;
  _player->money = _player->money + income * factor;
  Raise(EnumEventType::Event_Player_Money);
}

// Ends in the same method as a number does, so the text amount takes the factor as well.
void PlayerMgr::AddMoney(const std::string& incomeStr) {
  AddMoney(Long2(incomeStr));
}

void PlayerMgr::AddDiamond(Long2 amount) {
  _player->diamond = _player->diamond + amount;
  Raise(EnumEventType::Event_Player_Diamond);
}

void PlayerMgr::AddSuiPian(Long2 amount) {
  // CoinType::suiPian is kept in suiPian_ball; suiPian_skin is a balance of its own with its own
  // event.
  _player->suiPian_ball = _player->suiPian_ball + amount;
  Raise(EnumEventType::Event_Player_SuiPian);
}

void PlayerMgr::AddSuiPian_Skin(Long2 amount) {
  _player->suiPian_skin = _player->suiPian_skin + amount;
  Raise(EnumEventType::Event_Player_SuiPian_Skin);
}

void PlayerMgr::CutCoin(CoinType coinType, Long2 price) {
  switch (coinType) {
    case CoinType::money:
      return CutMoney(price);
    case CoinType::diamond:
      return CutDiamond(price);
    case CoinType::suiPian:
      return CutSuiPian(price);
    case CoinType::suiPian_skin:
      return CutSuiPian_Skin(price);
    default:
      return;
  }
}

void PlayerMgr::CutMoney(Long2 price) {
  CutClamped(_player->money, price);
  // Raised after the clamp, so listeners read the final balance, and also when the balance was
  // already zero.
  Raise(EnumEventType::Event_Player_Money);
}

void PlayerMgr::CutDiamond(Long2 price) {
  CutClamped(_player->diamond, price);
  Raise(EnumEventType::Event_Player_Diamond);
}

void PlayerMgr::CutSuiPian(Long2 price) {
  CutClamped(_player->suiPian_ball, price);
  Raise(EnumEventType::Event_Player_SuiPian);
}

void PlayerMgr::CutSuiPian_Skin(Long2 price) {
  CutClamped(_player->suiPian_skin, price);
  Raise(EnumEventType::Event_Player_SuiPian_Skin);
}

// A balance equal to the cost is enough. An unknown currency is never enough, which matches
// CutCoin doing nothing for it.
bool PlayerMgr::IsEnoughCoin(CoinType coinType, Long2 cost) const {
  switch (coinType) {
    case CoinType::money:
      return cost <= _player->money;
    case CoinType::diamond:
      return cost <= _player->diamond;
    case CoinType::suiPian:
      return cost <= _player->suiPian_ball;
    case CoinType::suiPian_skin:
      return cost <= _player->suiPian_skin;
    default:
      return false;
  }
}
