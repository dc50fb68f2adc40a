// The framework's scene-wide cameras and the background blur and mask behind its windows.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ExtrasFixture.h"
#include "engine/asset/Texture2D.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "extras/CommonUtil.h"
#include "extras/Constants.h"
#include "extras/GUIHelper.h"
#include "extras/MainCameraCtrl.h"
#include "extras/Test.h"

namespace {

using PelkFramework::CommonUtil;
using PelkFramework::GUIHelper;

// The fixture uses the source tree's own assets folder. The tests reach the cameras, blur and mask
// through GUIHelper and CommonUtil and repeat the calls, because each of these objects has to be
// made once and then handed out again.
class FrameworkCamerasTest : public extras_test::EngineTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
    return o;
  }
};

TEST_F(FrameworkCamerasTest, TheSceneLayersComeFromTheLayerTable) {
  EXPECT_EQ(engine::LayerMask::nameToLayer("UI"), 5);
  EXPECT_EQ(engine::LayerMask::nameToLayer("Terrain"), 8);
  // An unknown name gives -1, which is no usable shift count. The getMask check at the end shows
  // that such a name adds no bit: Default alone gives 1 << 0 = 1.
  EXPECT_EQ(engine::LayerMask::nameToLayer("Nowhere"), -1);
  // The six bits of 0x3f land on layers 8 to 13, so the mask is 1 + 16 + 16128 = 16145. Bit 5, the
  // UI layer, is not part of it.
  const int expected = (1 << 0) | (1 << 4) | (0x3f << 8);  // Default, Water, Terrain..Ground
  EXPECT_EQ(GUIHelper::DefaultSceneCullMask(), expected);
  EXPECT_EQ(engine::LayerMask::getMask({"Default", "Nowhere"}), 1);
}

TEST_F(FrameworkCamerasTest, TheMainCameraIsMadeOnceWithItsSettings) {
  engine::Camera* camera = GUIHelper::GetMainCamera();
  ASSERT_NE(camera, nullptr);
  // A second call has to return the same pointer; a getter that built a new camera each time would
  // fail here.
  EXPECT_EQ(GUIHelper::GetMainCamera(), camera);
  EXPECT_EQ(GUIHelper::GetMainGameObj(), &camera->sceneObject());
  EXPECT_EQ(harness->find("Main Camera Root/Main Camera"), &camera->sceneObject());
  EXPECT_EQ(engine::Camera::main(), camera);

  EXPECT_EQ(camera->backgroundColor, engine::Color(0.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(camera->nearClipPlane, 1.f);
  EXPECT_EQ(camera->farClipPlane, 1000.f);
  EXPECT_EQ(camera->cullingMask, GUIHelper::DefaultSceneCullMask());
  EXPECT_TRUE(camera->layerCullSpherical);
  // One zero for each of the 32 layers. The extra parentheses keep the comma between the template
  // arguments from splitting the macro's arguments.
  EXPECT_EQ(camera->layerCullDistances, (std::array<float, 32>{}));
  engine::SceneObject& object = camera->sceneObject();
  auto* box = object.getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->size, engine::Vector3(1.f, 1.f, 10.f));
  // Half the depth of 10 is 5, so a centre at z 5 makes the box run from z 0, the camera's own
  // position, to z 10.
  EXPECT_EQ(box->center, engine::Vector3(0.f, 0.f, 5.f));
  auto* body = object.getComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass, 0.f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_NE(object.getComponent<engine::AudioListener>(), nullptr);
  // Two null pointers would compare equal as well, so the check after this one is what proves that
  // the controller is there.
  EXPECT_EQ(GUIHelper::GetMainCamCtrl(), object.getComponent<MainCameraCtrl>());
  EXPECT_NE(GUIHelper::GetMainCamCtrl(), nullptr);
}

TEST_F(FrameworkCamerasTest, TheEffectCameraMakesTheMainCameraAndFollowsIt) {
  // Nothing here has asked for the main camera yet, so the object found two lines further down
  // must come from this call.
  engine::Camera* effect = GUIHelper::GetEffectCamera();
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(harness->find("Main Camera Root/Main Camera"), nullptr);
  EXPECT_FALSE(effect->enabled());
  EXPECT_EQ(effect->cullingMask, GUIHelper::DefaultSceneCullMask());
  EXPECT_NE(GUIHelper::GetUIBlur(), nullptr);

  // Moving the main camera leaves the effect camera where it was. Its position catches up when
  // GetEffectCamera is called again, so a caller that moves the main camera has to fetch the
  // effect camera afterwards.
  GUIHelper::GetMainGameObj()->transform().setPosition({3.f, 4.f, -5.f});
  EXPECT_NE(effect->sceneObject().transform().position(), engine::Vector3(3.f, 4.f, -5.f));
  EXPECT_EQ(GUIHelper::GetEffectCamera(), effect);
  EXPECT_EQ(effect->sceneObject().transform().position(), engine::Vector3(3.f, 4.f, -5.f));
}

TEST_F(FrameworkCamerasTest, TheBlurIsMadeOnceBehindThePanelAndShowsTheBlurredPicture) {
  engine::SceneObject* panel = engine::SceneObject::create("Panel", nullptr, true);
  // A child that exists before the blur gives the order a meaning: the blur must end up at index
  // 0, ahead of the content, although it is added later.
  engine::SceneObject::create("content", &panel->transform(), true);
  panel->layer = 5;
  CommonUtil::ShowUIBlur(panel, "Shop");
  // The repeated name must find the first blur. The panel then has two children, blur and content,
  // where a second blur would make three.
  CommonUtil::ShowUIBlur(panel, "Shop");
  ASSERT_EQ(panel->transform().children().size(), 2u);
  engine::SceneObject& blur = panel->transform().children()[0]->sceneObject();
  EXPECT_EQ(blur.name(), "blur_Shop");
  EXPECT_EQ(blur.layer, 5);
  EXPECT_TRUE(blur.activeSelf());
  auto* image = blur.getComponent<engine::RawImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->texture(), GUIHelper::GetUIBlur()->finalTexture());
  EXPECT_EQ(blur.getComponent<engine::Button>()->transition(), engine::SelectableTransition::None);

  // Destroying drops the final texture but not the blur object on the panel. The next ShowUIBlur
  // has to produce a texture again and give it to the existing image, which is why the old image
  // pointer is checked at the end.
  CommonUtil::DestroyUIBlur();
  EXPECT_FALSE(GUIHelper::GetUIBlur()->hasFinalTexture());
  CommonUtil::ShowUIBlur(panel, "Shop");
  EXPECT_TRUE(GUIHelper::GetUIBlur()->hasFinalTexture());
  EXPECT_EQ(image->texture(), GUIHelper::GetUIBlur()->finalTexture());
}

TEST_F(FrameworkCamerasTest, TheMaskIsMadeOnceAndActivatedAgain) {
  engine::SceneObject* panel = engine::SceneObject::create("Panel", nullptr, true);
  CommonUtil::ShowUIMask(panel, "Tip");
  ASSERT_EQ(panel->transform().children().size(), 1u);
  engine::SceneObject& mask = panel->transform().children()[0]->sceneObject();
  EXPECT_EQ(mask.name(), "mask_Tip");
  EXPECT_EQ(mask.getComponent<engine::Image>()->color(), PelkFramework::Constants::ColorUIMask);
  // A hidden mask must be found and switched on again. The child count stays at 1 and the
  // reference taken earlier still names the same object.
  mask.setActive(false);
  CommonUtil::ShowUIMask(panel, "Tip");
  EXPECT_EQ(panel->transform().children().size(), 1u);
  EXPECT_TRUE(mask.activeSelf());
  // A null panel must be tolerated by both calls. There is no result to compare, so getting past
  // them is the whole check.
  CommonUtil::ShowUIBlur(nullptr, "x");
  CommonUtil::ShowUIMask(nullptr, "x");
}

// A 400 x 400 screen; the camera sees red on its lower half and blue above.
class CameraScreenShotTest : public extras_test::EngineTest {
 protected:
  // The screen is larger than the 300 x 300 picture, so it matters which part of the view is cut
  // out.
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.screenWidth = 400;
    o.screenHeight = 400;
    return o;
  }
};

TEST_F(CameraScreenShotTest, TheBottomLeftOfTheCamerasViewIsSavedAndItsTargetKept) {
  engine::SceneObject* eye = engine::SceneObject::create("Eye");
  eye->transform().setPosition({0.f, 0.f, -10.f});
  auto* camera = eye->addComponent<engine::Camera>();
  camera->orthographicSize = 2.f;
  camera->backgroundColor = engine::Color(0.f, 0.f, 1.f, 1.f);
  auto tex = std::make_shared<engine::Texture2D>(40, 20);
  for (auto& p : tex->pixelData()) p = engine::Color32(255, 0, 0, 255);
  engine::SceneObject* lower = engine::SceneObject::create("Lower");
  lower->transform().setPosition({0.f, -1.f, 0.f});
  // At 10 pixels per unit the 40 x 20 texture is 4 x 2 units. Centred at y -1 it covers y -2 to 0,
  // the lower half of a view that reaches from -2 to 2. On 400 pixels that is rows 0 to 199 in
  // red.
  lower->addComponent<engine::SpriteRenderer>()->sprite =
      engine::Sprite::create(tex, engine::Rect(0.f, 0.f, 40.f, 20.f), {0.5f, 0.5f}, 10.f);
  auto* test = eye->addComponent<PelkFramework::Test>();
  harness->step();

  ASSERT_TRUE(test->CameraScreenShot());
  const std::filesystem::path path = std::filesystem::path(harness->dataPath()) / "CameraScreenShot.png";
  EXPECT_TRUE(engine::Log::contains(path.string(), engine::LogLevel::Info));
  // Binary mode matters because a PNG holds bytes that text mode may change on some platforms.
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 1 x 1 size is only a start; loadImage replaces it with the size of the decoded picture.
  engine::Texture2D shot(1, 1);
  ASSERT_TRUE(shot.loadImage(bytes));
  EXPECT_EQ(shot.width(), 300);
  EXPECT_EQ(shot.height(), 300);
  EXPECT_EQ(shot.getPixel32(10, 10), engine::Color32(255, 0, 0, 255));
  // This pixel tells the corner apart from other cuts. Row 190 of a bottom-left cut is screen row
  // 190, still red. A centred cut would start 50 rows up and show row 240, which is blue.
  EXPECT_EQ(shot.getPixel32(290, 190), engine::Color32(255, 0, 0, 255));
  EXPECT_EQ(shot.getPixel32(150, 250), engine::Color32(0, 0, 255, 255));
  // The camera keeps a target of the full 400 pixel width after the shot, not one of the saved
  // picture's size.
  ASSERT_NE(camera->targetTexture, nullptr);
  EXPECT_EQ(camera->targetTexture->width(), 400);
  EXPECT_EQ(camera->renderCount(), 1);

  // This object has no camera beside its Test component, so the call reports failure through its
  // result.
  auto* blind = engine::SceneObject::create("Blind")->addComponent<PelkFramework::Test>();
  EXPECT_FALSE(blind->CameraScreenShot());
}

}  // namespace
