/*
 * Lets the player manager start the piece animation; false tells it that the current page is not a
 * UIMainPage and nothing was played.
 */
#include "app/ConnectMainPage.h"

#include "data/player/PlayerMgr.h"
#include "mainpage/page/UIMainPage.h"
#include "ui/UIController.h"

void ConnectMainPage(PlayerMgrServices& services) {
  services.playAddBuildPieceAnim = [] {
    UIController* ui = UIController::getInstance();
    auto* page = ui ? dynamic_cast<UIMainPage*>(ui->CurrentPage()) : nullptr;
    if (!page) return false;
    page->PlayAddGetBuidlPieceAnim();
    return true;
  };
}
