/*
 * Binds the controls of two sample windows and writes what the player does in one of them to the
 * log. The login window passes its panel to the injector, with InjectFields pairing object names
 * with handle fields; clicks and finished edits then come in by control name and are sorted out by
 * string comparison. The loading window looks up its two children by path instead and lets go of
 * them when it is destroyed.
 */
#include "extras/UILogin.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "extras/AutoInject.h"
#include "extras/CommonHelper.h"
#include "extras/CommonUtil.h"
#include "extras/UILoading.h"
#include "ui/MethodExtension.h"

namespace PelkFramework {

std::string FormatUsDateTime(engine::LocalTime time) {
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date{day};
  // Flooring to whole seconds drops the fraction, so 59.9 seconds prints as 59 and never as 60.
  const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
  const int hour = static_cast<int>(clock.hours().count());
  // Hours 0 and 12 both print as 12: 00:05:09 becomes 12:05:09 AM and 13:05:09 becomes 1:05:09 PM.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%u/%u/%d %d:%02d:%02d %s", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12,
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()),
                hour < 12 ? "AM" : "PM");
  return text;
}

void UILogin::OnCreate() {
  UIBase::OnCreate();
  AutoInject::Inject(Panel.get(), this);
  // The sample's hook on the bottom ok button does nothing of its own; the window's listener reports it.
  CommonHelper::AddBtnMsg(CommonUtil::FindChildByPath(Panel.get(), "bottom/okBtn"),
                          [](engine::SceneObject*) {});
}

std::vector<InjectField> UILogin::InjectFields() {
  return {
      InjectField::Of(cancelBtn, {AutoInjectAttribute("cancelBtn")}),
      InjectField::Of(okBtn, {AutoInjectAttribute("okBtn")}),
      InjectField::Of(logo, {AutoInjectAttribute("logo")}),
      InjectField::Of(userNameText, {AutoInjectAttribute("usernameDes")}),
      InjectField::Of(centerObj, {AutoInjectAttribute("center")}),
  };
}

void UILogin::onClick(const std::string& name) {
  if (name == "okBtn") {
    engine::Log::warning("点击了OK按钮！");
    engine::Log::warning(std::string("-------------->视频网络资源地址") + kSampleVideoUrl + "?" +
                         FormatUsDateTime(engine::Clock::localNow()));
  } else if (name == "bg") {
    engine::Log::warning("点击了bg按钮");
  }
}

void UILogin::onEditEnd(const std::string& name, const std::string& text) {
  if (name == "usernameInput") {
    engine::Log::warning("输入用户名：" + text);
  } else if (name == "passwordInput") {
    engine::Log::warning("输入密码：");
  }
}

void UILoading::OnCreate() {
  UIBase::OnCreate();
  // The transform is taken only when there is a panel; otherwise both lookups are given null.
  engine::Transform* panel = Panel ? &Panel->transform() : nullptr;
  progressText =
      engine::Handle<engine::Text>(MethodExtension::GetComponentByPath<engine::Text>(panel, "progress_text"));
  background =
      engine::Handle<engine::RawImage>(MethodExtension::GetComponentByPath<engine::RawImage>(panel, "bg"));
}

void UILoading::OnDestroy() {
  UIBase::OnDestroy();
  // The window object can stay registered after its panel is gone, so the handles are emptied to
  // keep no hold on the old children.
  progressText = {};
  background = {};
}

}  // namespace PelkFramework
