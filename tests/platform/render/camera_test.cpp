// Camera conversions between world and screen, the main camera, and per-frame visibility of the renderers listened to.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/resources.h"

namespace sb {
namespace {

// Checks a camera's conversions, main-camera choice and visibility pass. The fixture builds an
// engine with one tagged camera, left at the origin looking along +Z unless a test moves it, and
// unit boxes to look at. Visibility is decided inside engine.tick, so a test changes the scene,
// runs a frame and only then reads isVisible or the recorder's counters. The recorder also makes
// its renderer listened to, without which the pass would skip it.
struct VisibilityRecorder : Component {
  SB_COMPONENT(VisibilityRecorder)
 public:
  int shown = 0, hidden = 0;
  void onBecameVisible() override { ++shown; }
  void onBecameInvisible() override { ++hidden; }
};

struct CameraTest : ::testing::Test {
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and makeCamera creates
  // its object in that engine.
  Camera& camera = makeCamera();

  Camera& makeCamera() {
    Object& o = engine.createObject("Main Camera");
    o.setTag("MainCamera");
    return o.addComponent<Camera>();
  }
  MeshRenderer& cube(Vector3 at) {
    Object& o = engine.createObject("Cube");
    o.transform().setPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = engine.service<Resources>().primitive(PrimitiveType::Box);
    return r;
  }
  void frame() { engine.tick(1.0 / 60); }
};

TEST_F(CameraTest, WorldScreenAndRayRoundTrip) {
  camera.transform().setPosition({1, 2, -3});
  camera.transform().setEulerAngles({10, 30, 0});
  const Vector3 points[] = {{1, 2, 5}, {4, -1, 10}, {-6, 3, 20}, {2, 2, 0.5f}};
  for (bool ortho : {false, true}) {
    camera.orthographic = ortho;
    for (Vector3 p : points) {
      SCOPED_TRACE(::testing::Message() << (ortho ? "ortho " : "perspective ") << p.x << "," << p.y << "," << p.z);
      // The screen point keeps the depth along the view in z, which lets screenToWorldPoint
      // recover the one point on the ray.
      Vector3 s = camera.worldToScreenPoint(p);
      EXPECT_TRUE(approximately(camera.screenToWorldPoint(s), p, 1e-3f));
      // The analytic conversion agrees with the matrices the renderer draws with.
      Vector3 ndc = (camera.projectionMatrix() * camera.worldToCameraMatrix()).multiplyPoint(p);
      // Viewport coordinates run from 0 to 1 and the matrices give -1 to 1, hence (ndc + 1) / 2:
      // the centre, 0, becomes 0.5.
      Vector3 vp = camera.worldToViewportPoint(p);
      EXPECT_NEAR(vp.x, (ndc.x + 1) / 2, 1e-4f);
      EXPECT_NEAR(vp.y, (ndc.y + 1) / 2, 1e-4f);
      Ray ray = camera.screenPointToRay(s);
      Vector3 toPoint = p - ray.origin;
      // The cross product vanishes when the ray's direction and the way to the point are parallel;
      // the dot product below then rules out a point behind the origin.
      EXPECT_NEAR(cross(ray.direction, toPoint).magnitude(), 0, 1e-3f) << "the ray misses the point";
      EXPECT_GT(dot(ray.direction, toPoint), 0);
      // Rays start on the near plane, not at the camera, so the origin's depth along forward
      // equals nearClipPlane.
      EXPECT_NEAR(dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                  camera.nearClipPlane, 1e-4f);
    }
  }
}

TEST_F(CameraTest, ScreenCentreAndViewportRect) {
  EXPECT_TRUE(approximately(camera.worldToScreenPoint({0, 0, 10}), {640, 360, 10}, 1e-3f));
  // The right half of the screen: its centre is three quarters across.
  camera.rect = {0.5f, 0, 0.5f, 1};
  // The rect starts at pixel 640 and is 640 wide, so its centre is 640 + 320 = 960.
  EXPECT_TRUE(approximately(camera.worldToScreenPoint({0, 0, 10}), {960, 360, 10}, 1e-3f));
  EXPECT_NEAR(camera.aspect(), 640.f / 720.f, 1e-5f);
  // Orthographic: the top edge is orthographicSize above the axis.
  camera.rect = {0, 0, 1, 1};
  camera.orthographic = true;
  EXPECT_NEAR(camera.viewportToWorldPoint({0.5f, 1, 10}).y, 5, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(engine), &camera);
  Object& other = engine.createObject("Other");
  other.setTag("MainCamera");
  auto& second = other.addComponent<Camera>();
  camera.setEnabled(false);
  EXPECT_EQ(Camera::main(engine), &second);
  other.setActive(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(CameraTest, VisibilityChangesAreReportedOncePerChange) {
  MeshRenderer& r = cube({0, 0, 10});
  auto& rec = r.object().addComponent<VisibilityRecorder>();
  EXPECT_FALSE(r.isVisible());
  frame();
  EXPECT_TRUE(r.isVisible());
  // A second frame with nothing changed must not raise shown again.
  frame();
  EXPECT_EQ(rec.shown, 1);
  EXPECT_EQ(rec.hidden, 0);

  r.transform().setPosition({0, 0, -10});  // behind the camera
  frame();
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(rec.hidden, 1);

  r.transform().setPosition({0, 0, 2000});  // past the far plane
  frame();
  EXPECT_FALSE(r.isVisible());
  r.transform().setPosition({0, 0, 999});  // the box still reaches inside
  frame();
  EXPECT_TRUE(r.isVisible());
  // One show from the first frame, one from the return to 999; going from behind the camera to
  // past the far plane is no change.
  EXPECT_EQ(rec.shown, 2);
}

TEST_F(CameraTest, CulledLayersDisabledRenderersAndNoCameraAreInvisible) {
  MeshRenderer& r = cube({0, 0, 10});
  auto& rec = r.object().addComponent<VisibilityRecorder>();
  frame();
  ASSERT_TRUE(r.isVisible());

  r.object().setLayer(5);
  // Clears only bit 5, the layer the cube was just put on.
  camera.cullingMask = ~(1 << 5);
  frame();
  EXPECT_FALSE(r.isVisible());
  camera.cullingMask = ~0;
  frame();
  ASSERT_TRUE(r.isVisible());

  r.setEnabled(false);
  frame();
  EXPECT_FALSE(r.isVisible());
  r.setEnabled(true);
  frame();
  ASSERT_TRUE(r.isVisible());

  camera.object().setActive(false);
  frame();
  EXPECT_FALSE(r.isVisible());
  // Shown at the start and after the mask and the renderer are restored; hidden by the mask, the
  // disabling and the inactive camera.
  EXPECT_EQ(rec.shown, 3);
  EXPECT_EQ(rec.hidden, 3);
}

TEST_F(CameraTest, EdgeOfTheFrustum) {
  // The horizontal half-angle at 16:9 and 60 degrees vertical is about 45.75 degrees.
  MeshRenderer& inside = cube({9.0f, 0, 10});
  // At depth 10 the view reaches 10 * tan(45.75°), about 10.3, to the side. The first box ends at
  // 9.5, while this one starts at 11.5.
  MeshRenderer& outside = cube({12.0f, 0, 10});
  inside.watchVisibility();
  outside.watchVisibility();
  frame();
  EXPECT_TRUE(inside.isVisible());
  EXPECT_FALSE(outside.isVisible());
}

TEST_F(CameraTest, OnlyRenderersSomethingListensToAreDecided) {
  MeshRenderer& unheard = cube({0, 0, 10});
  MeshRenderer& watched = cube({1, 0, 10});
  watched.watchVisibility();
  MeshRenderer& heard = cube({-1, 0, 10});
  auto& rec = heard.object().addComponent<VisibilityRecorder>();
  // Asking visibilityFollowed does not start the watching, unlike isVisible, so unheard stays
  // undecided through the next frame.
  EXPECT_FALSE(unheard.visibilityFollowed());
  EXPECT_TRUE(watched.visibilityFollowed());
  EXPECT_TRUE(heard.visibilityFollowed());
  frame();
  EXPECT_TRUE(watched.isVisible());
  EXPECT_TRUE(heard.isVisible());
  EXPECT_EQ(rec.shown, 1);
  // The pass left the unheard one alone; reading it watches it, so the next pass decides it.
  EXPECT_FALSE(unheard.isVisible());
  EXPECT_TRUE(unheard.visibilityFollowed());
  frame();
  EXPECT_TRUE(unheard.isVisible());
  // A listener that arrives after some passes is heard from the next one.
  MeshRenderer& later = cube({0, 1, 10});
  frame();
  auto& lateRec = later.object().addComponent<VisibilityRecorder>();
  frame();
  // The box was in view before the listener came, but no pass had decided it, so its first
  // decision still counts as a change.
  EXPECT_EQ(lateRec.shown, 1);
}

}  // namespace
}  // namespace sb
