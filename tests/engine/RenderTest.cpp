// Drawing as the games rely on it: exact read-back, screen conversions, clear asset errors.

#include "support/EngineFixture.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

class RenderTest : public pa::test::EngineFixture {
protected:
    /// An orthographic camera on a red backdrop looking at a green unlit square 2 units wide.
    void StartSquareScene() {
        WriteAsset("flat/green.mat", "shader: Unlit\ncolor: \"#00FF00\"\n");
        WriteAsset("scenes/Square.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    components:
      - type: Camera
        orthographic: true
        orthographicSize: 5
        background: "#FF0000"
  - name: Square
    position: [0, 0, 5]
    scale: 2
    components:
      - type: MeshRenderer
        mesh: builtin/quad
        material: flat/green
)");
        StartEngine("Square");
        Frames(1);
    }
};

/// Reads its camera's frame back from OnAfterRender, as the brick puzzle does.
class FrameReader final : public Component {
public:
    PixelImage last;
    int reads = 0;
    void OnAfterRender() override {
        last = GetComponent<Camera>()->ReadLastFrame();
        ++reads;
    }
};

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};
Pixel At(const PixelImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

PixelImage Solid(Color colour) {
    PixelImage image;
    image.width = image.height = 4;
    image.pixels.assign(64, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, colour);
    return image;
}

TEST_F(RenderTest, ReadBackIsExactAndRepeatable) {
    StartSquareScene();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    PixelImage first = camera->ReadPixels();
    ASSERT_EQ(first.width, 1080);
    ASSERT_EQ(first.height, 2248);
    // The view is 10 units tall, so the square spans 2248 / 5 pixels around the centre.
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(At(first, 540, 1124), green);
    EXPECT_EQ(At(first, 540 + 200, 1124 - 200), green);
    EXPECT_EQ(At(first, 540 + 250, 1124), red);
    EXPECT_EQ(At(first, 5, 5), red);
    EXPECT_EQ(At(first, 1075, 2243), red);
    // Rows run bottom-up: moving the square up shows in the upper half of the image, also
    // once it has stood still long enough to be merged with the static scenery.
    Frames(40);
    EXPECT_EQ(camera->ReadPixels().pixels, first.pixels);
    FindObject("Square")->SetPosition({0.f, 3.f, 5.f});
    PixelImage moved = camera->ReadPixels();
    EXPECT_EQ(At(moved, 540, 1124 + int(3 * 2248 / 10.f)), green);
    EXPECT_EQ(At(moved, 540, 1124 - 300), red);
    PixelImage again = camera->ReadPixels();
    EXPECT_EQ(moved.pixels, again.pixels);
    // Reading the frame just drawn from OnAfterRender gives the same exact pixels.
    auto& reader = camera->Object().AddComponent<FrameReader>();
    host->Draw();
    ASSERT_EQ(reader.reads, 1);
    EXPECT_EQ(reader.last.pixels, again.pixels);
    // A destroyed square leaves no trace in the merged scenery.
    Frames(40);
    Destroy(*FindObject("Square"));
    Frames(1);
    EXPECT_EQ(At(camera->ReadPixels(), 540, 1124 + int(3 * 2248 / 10.f)), red);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(RenderTest, AWholeCityComingToRestIsMergedOverSeveralFramesWithNothingMissing) {
    StartSquareScene();
    auto sphere = Assets::Load<Mesh>("builtin/sphere");
    auto material = FindObject("Square")->GetComponent<MeshRenderer>()->material;
    // Far more vertices than one frame merges, spread over many batch cells in view.
    const size_t perCell = StaticBatchVerticesPerFrame / sphere->vertices.size() / 4 + 1;
    for (int cell = 0; cell < 12; ++cell) {
        for (size_t i = 0; i < perCell; ++i) {
            Ref<SceneObject> ball = SceneObject::Create("Ball");
            ball->SetPosition({-4.f + float(cell % 4) * 2.6f + float(i % 7) * 0.05f,
                               -3.f + float(cell / 4) * 2.6f, 5.f + float(cell) * 30.f});
            ball->SetLocalScale(Vec3{0.5f});
            auto& renderer = ball->AddComponent<MeshRenderer>();
            renderer.mesh = sphere;
            renderer.material = material;
        }
    }
    Camera* camera = Camera::Main();
    camera->farClip = 1000.f;
    auto drawn = [&] {
        host->RequestDraw();
        host->Step(1.0 / 60.0);
        return Graphics::Stats().batchRebuilds;
    };
    // Each drawn frame is read back as it is drawn, so the reading merges nothing itself.
    auto& reader = camera->Object().AddComponent<FrameReader>();
    drawn();
    const PixelImage before = reader.last;
    ASSERT_FALSE(before.pixels.empty());
    int total = 0, most = 0, framesMerging = 0;
    for (int frame = 0; frame < 60 && total < 13; ++frame) {
        int merged = drawn();
        total += merged;
        most = std::max(most, merged);
        if (merged == 0) continue;
        ++framesMerging;
        // Whatever is not merged yet is still drawn on its own.
        ASSERT_EQ(reader.last.pixels, before.pixels) << "frame " << frame;
    }
    EXPECT_EQ(total, 13) << "twelve cells of balls and the square, each merged once";
    EXPECT_GE(framesMerging, 2) << "the merging was spread over frames, most in one: " << most;
    EXPECT_EQ(drawn(), 0) << "nothing is merged again once all stand still";
    EXPECT_EQ(reader.last.pixels, before.pixels);
}

TEST_F(RenderTest, CopiesOfOneMeshDrawnTogetherLookAsWhenEachIsDrawnApart) {
    WriteAsset("scenes/Copies.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    position: [0, 2, -6]
    euler: [15, 0, 0]
    components:
      - {type: Camera, background: "#203040"}
)");
    StartEngine("Copies");
    auto cube = Mesh::Cube(Vec3{1.f}, 0.1f);
    auto solid = std::make_shared<Material>();
    solid->color = Color::Hex("#E8B86B");
    auto glass = std::make_shared<Material>();
    glass->color = Color{0.4f, 0.8f, 1.f, 0.5f};
    glass->blend = BlendMode::Transparent;
    // Turned, stretched and mirrored copies, and see-through ones in front of each other.
    struct Placed {
        Vec3 position, euler, scale;
        std::shared_ptr<Material> material;
    };
    const Placed placed[] = {
        {{-2.4f, 0.f, 2.f}, {0.f, 30.f, 0.f}, Vec3{1.f}, solid},
        {{-0.8f, 0.f, 2.f}, {20.f, 0.f, 40.f}, {0.6f, 1.8f, 0.9f}, solid},
        {{0.8f, 0.f, 2.f}, {0.f, -25.f, 10.f}, {-1.f, 1.f, 1.f}, solid},
        {{2.4f, 0.f, 2.f}, {45.f, 45.f, 0.f}, {1.2f, 0.5f, -0.7f}, solid},
        {{-0.5f, 1.5f, 0.f}, {0.f, 20.f, 0.f}, Vec3{0.8f}, glass},
        {{0.f, 1.4f, 1.f}, {0.f, 40.f, 0.f}, Vec3{0.8f}, glass},
        {{0.5f, 1.3f, 2.f}, {0.f, 60.f, 0.f}, Vec3{0.8f}, glass},
    };
    std::vector<MeshRenderer*> renderers;
    for (const Placed& p : placed) {
        Ref<SceneObject> object = SceneObject::Create("Copy");
        object->SetPosition(p.position);
        object->SetLocalRotation(math::Euler(p.euler));
        object->SetLocalScale(p.scale);
        auto& renderer = object->AddComponent<MeshRenderer>();
        renderer.mesh = cube;
        renderer.material = p.material;
        renderers.push_back(&renderer);
    }
    auto drawCalls = [&] {
        host->RequestDraw();
        host->Step(1.0 / 60.0);
        return Graphics::Stats().drawCalls;
    };
    Camera* camera = Camera::Main();
    const int callsTogether = drawCalls();
    const PixelImage together = camera->ReadPixels();

    // A mesh of its own each: the solid ones are merged on the CPU, the glass drawn one by one.
    for (MeshRenderer* renderer : renderers) renderer->mesh = std::make_shared<Mesh>(*cube);
    EXPECT_LT(callsTogether, drawCalls());
    const PixelImage apart = camera->ReadPixels();

    ASSERT_EQ(together.pixels.size(), apart.pixels.size());
    int differ = 0, shown = 0;
    for (size_t i = 0; i < apart.pixels.size(); i += 4) {
        shown += apart.pixels[i] != 0x20;
        for (size_t c = 0; c < 3; ++c)
            differ += std::abs(int(together.pixels[i + c]) - int(apart.pixels[i + c])) > 2;
    }
    EXPECT_GT(shown, 50000) << "the cubes are in view";
    // Edges may land a pixel apart; faces, shading, mirroring and blending order may not.
    EXPECT_LT(differ, 200);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(RenderTest, ATextureChangedAfterItWasDrawnShowsItsNewPixelsInTheSameFrame) {
    // Glyph atlases change mid-frame when a text needs new glyphs after others were drawn.
    StartSquareScene();
    Camera* camera = Camera::Main();
    auto texture = Texture::FromImage(Solid(Color::Hex("#0000FF")));
    auto& material = FindObject("Square")->GetComponent<MeshRenderer>()->OwnMaterial();
    material.color = Color::White;
    material.texture = texture;
    const Pixel blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(At(camera->ReadPixels(), 540, 1124), blue);
    texture->Update(Solid(Color::Hex("#00FF00")));
    EXPECT_EQ(At(camera->ReadPixels(), 540, 1124), green);
    Frames(1);
    EXPECT_EQ(At(camera->ReadPixels(), 540, 1124), green);
}

TEST_F(RenderTest, APictureThatCanBeRemadeIsRemadeOnlyForANewContext) {
    StartSquareScene();
    int remade = 0;
    auto texture = Texture::FromImage(Solid(Color::Hex("#0000FF")));
    texture->SetRemake([&] {
        ++remade;
        return Solid(Color::Hex("#0000FF"));
    });
    auto show = [&] {
        auto& material = FindObject("Square")->GetComponent<MeshRenderer>()->OwnMaterial();
        material.color = Color::White;
        material.texture = texture;
        return At(Camera::Main()->ReadPixels(), 540, 1124);
    };
    const Pixel blue{0, 0, 255, 255};
    EXPECT_EQ(show(), blue);
    Frames(3);
    EXPECT_EQ(remade, 0);
    // A new engine has a new GL context: the pixels GL held are gone and are made again.
    host.reset();
    StartSquareScene();
    EXPECT_EQ(show(), blue);
    EXPECT_EQ(remade, 1);
}

TEST_F(RenderTest, CameraCanvasIsReadBackAndNearerThingsCoverIt) {
    WriteAsset("flat/green.mat", "shader: Unlit\ncolor: \"#00FF00\"\n");
    WriteAsset("scenes/Panel.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    components:
      - {type: Camera, fieldOfView: 60, background: "#FF0000"}
  - name: UI
    components:
      - {type: Canvas, mode: 1, camera: /Cam, planeDistance: 10}
    children:
      - name: Panel
        rect: {size: [400, 400]}
        components: [{type: Image, color: "#0000FF"}]
  - name: Near
    position: [-0.5, 0, 5]
    components:
      - {type: MeshRenderer, mesh: builtin/quad, material: flat/green}
  - name: Far
    position: [2, 0, 20]
    components:
      - {type: MeshRenderer, mesh: builtin/quad, material: flat/green}
)");
    StartEngine("Panel");
    Frames(1);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    PixelImage image = camera->ReadPixels();
    const Pixel red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(At(image, 540, 1124), blue);
    EXPECT_EQ(At(image, 540 + 190, 1124 + 190), blue);
    EXPECT_EQ(At(image, 540, 1124 + 210), red);
    // The near square lies in front of the canvas plane and covers the panel's left part;
    // the far one is behind the plane, so the panel hides it.
    Vec3 near = camera->WorldToScreenPoint({-0.5f, 0.f, 5.f});
    Vec3 far = camera->WorldToScreenPoint({2.f, 0.f, 20.f});
    EXPECT_EQ(At(image, int(near.x), int(near.y)), green);
    EXPECT_EQ(At(image, int(far.x), int(far.y)), blue);
    EXPECT_EQ(At(image, 540 - 150, 1124), green);
    EXPECT_EQ(At(image, 540 + 150, 1124), blue);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(RenderTest, EachShadingKindAndTheGlowDrawTheirOwnWay) {
    WriteAsset("flat/green.mat", "shader: Unlit\ncolor: \"#00FF00\"\n");
    WriteAsset("flat/lit.mat", "shader: Lit\ncolor: \"#FFFFFF\"\n");
    WriteAsset("flat/ramp.mat", "shader: Gradient\ncolor: \"#000000\"\ncolor2: \"#FFFFFF\"\n");
    WriteAsset("flat/ember.mat", "shader: Unlit\ncolor: \"#000000\"\nemission: \"#FF0000\"\n");
    WriteAsset("scenes/Kinds.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    components:
      - {type: Camera, orthographic: true, orthographicSize: 5, background: "#000000", glow: true}
  - {name: Flat, position: [-1.5, -3, 5], components: [{type: MeshRenderer, mesh: builtin/quad, material: flat/green}]}
  - {name: Shaded, position: [1.5, -3, 5], components: [{type: MeshRenderer, mesh: builtin/quad, material: flat/lit}]}
  - {name: Ramp, position: [0, 0, 5], scale: [1, 4, 1], components: [{type: MeshRenderer, mesh: builtin/quad, material: flat/ramp}]}
  - {name: Ember, position: [0, 3.5, 5], scale: 0.6, components: [{type: MeshRenderer, mesh: builtin/quad, material: flat/ember}]}
)");
    StartEngine("Kinds");
    Frames(1);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    PixelImage image = camera->ReadPixels();
    auto at = [&](float x, float y) {
        Vec3 screen = camera->WorldToScreenPoint({x, y, 5.f});
        return At(image, int(screen.x), int(screen.y));
    };
    EXPECT_EQ(at(-1.5f, -3.f), (Pixel{0, 255, 0, 255}));
    // Lit: the key light and the sky fill, neither black nor the bare colour.
    const Pixel lit = at(1.5f, -3.f);
    EXPECT_GT(lit.g, 40);
    EXPECT_LT(lit.g, 250);
    // The gradient runs up the whole view: a third of the way up is a third of the way to white.
    const Pixel low = at(0.f, -1.5f), high = at(0.f, 1.5f);
    EXPECT_NEAR(low.r, 255 * 0.35, 12);
    EXPECT_NEAR(high.r, 255 * 0.65, 12);
    // The emitting square glows red just past its edge and nowhere far from it.
    EXPECT_GT(at(0.f, 3.5f + 0.33f).r, 20);
    EXPECT_EQ(at(0.f, 3.5f + 0.33f).g, 0);
    EXPECT_EQ(at(-2.f, 3.5f), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(at(0.f, 4.6f), (Pixel{0, 0, 0, 255}));
}

TEST_F(RenderTest, ABuiltInSphereWearsItsPictureFromPoleToPole) {
    // Top half red, bottom half blue: a ball skin's stripes and dots need the same mapping.
    WriteAsset("flat/halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">
<rect width="64" height="32" fill="#FF0000"/><rect y="32" width="64" height="32" fill="#0000FF"/></svg>)");
    WriteAsset("flat/skin.mat", "shader: Unlit\ncolor: \"#FFFFFF\"\ntexture: flat/halves\n");
    WriteAsset("scenes/Ball.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    components:
      - {type: Camera, orthographic: true, orthographicSize: 5, background: "#000000"}
  - {name: Ball, position: [0, 0, 5], scale: 6, components: [{type: MeshRenderer, mesh: builtin/sphere, material: flat/skin}]}
)");
    StartEngine("Ball");
    Frames(1);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    PixelImage image = camera->ReadPixels();
    auto at = [&](float y) {
        Vec3 screen = camera->WorldToScreenPoint({0.f, y, 5.f});
        return At(image, int(screen.x), int(screen.y));
    };
    const Pixel top = at(2.f), bottom = at(-2.f);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 200);
    EXPECT_LT(bottom.r, 60);
}

TEST_F(RenderTest, OnlyACameraThatRepaintsTheWholeScreenHidesTheOnesBefore) {
    WriteAsset("flat/green.mat", "shader: Unlit\ncolor: \"#00FF00\"\n");
    struct Case {
        const char* front;  // the later camera's clearing and viewport
        bool backShows;
    };
    const Case cases[] = {
        {"clear: 0", false},
        {"clear: 1, background: \"#FF0000\", backgroundTop: \"#FF0000\"", false},
        {"clear: 2", true},
        {"clear: 0, viewport: [0, 0.5, 1, 0.5]", true},
    };
    for (const Case& c : cases) {
        WriteAsset("scenes/Two.yaml", std::string(R"(objects:
  - name: Back
    components:
      - {type: Camera, orthographic: true, orthographicSize: 5, background: "#0000FF", depth: -1, cullingMask: 1}
  - name: Front
    tag: MainCamera
    components:
      - {type: Camera, orthographic: true, orthographicSize: 5, background: "#FF0000", cullingMask: 2, )") +
                               c.front + R"(}
  - {name: Square, position: [0, -2.5, 5], components: [{type: MeshRenderer, mesh: builtin/quad, material: flat/green}]}
)");
        StartEngine("Two");
        Frames(1);
        PixelImage image = Graphics::Capture(540, 1124);
        // The square is on the default layer, which only the camera behind draws.
        const Pixel square = At(image, 270, 281);
        EXPECT_EQ(square == (Pixel{0, 255, 0, 255}), c.backShows) << c.front;
        host.reset();
    }
}

TEST_F(RenderTest, PicturesFilledByTheirPlainPartsLookAsWhenTheirPixelsAreRead) {
    // A rounded card, nine-sliced at three sizes (the smallest shrinks its corners), a card
    // with a shaded lip that only some cells of share one colour, a vertical gradient with a
    // band of one colour, and a plain picture under a tint.
    WriteAsset("ui/card.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
  <rect x="0" y="0" width="96" height="96" rx="30" fill="#FFFFFF"/></svg>)svg");
    WriteAsset("ui/card.sprite.yaml", "border: [32, 32, 32, 32]\n");
    WriteAsset("ui/lip.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
  <rect x="0" y="0" width="96" height="96" rx="30" fill="#3D6CC0"/>
  <rect x="0" y="0" width="96" height="80" rx="30" fill="#5B8CFF"/></svg>)svg");
    WriteAsset("ui/lip.sprite.yaml", "border: [32, 32, 32, 32]\n");
    WriteAsset("ui/sky.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="64">
  <defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="64">
  <stop offset="0" stop-color="#204080"/><stop offset="0.4" stop-color="#FFD0A0"/>
  <stop offset="0.6" stop-color="#FFD0A0"/><stop offset="1" stop-color="#A0FFC0"/>
  </linearGradient></defs><rect x="0" y="0" width="16" height="64" fill="url(#g)"/></svg>)svg");
    WriteAsset("ui/dot.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <rect x="0" y="0" width="8" height="8" fill="#80C0FF"/></svg>)svg");
    WriteAsset("scenes/Pictures.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    components: [{type: Camera, background: "#302040"}]
  - name: UI
    components: [{type: Canvas}]
    children:
      - {name: Sky, rect: {anchorMin: [0, 0], anchorMax: [1, 1]}, components: [{type: Image, sprite: ui/sky}]}
      - {name: Big, rect: {anchorMin: [0.1, 0.5], anchorMax: [0.9, 0.9]}, components: [{type: Image, sprite: ui/card, imageType: 1, color: "#E0F0FF"}]}
      - {name: Mid, rect: {anchorMin: [0.1, 0.3], anchorMax: [0.5, 0.45]}, components: [{type: Image, sprite: ui/lip, imageType: 1}]}
      - {name: Small, rect: {anchorMin: [0.6, 0.3], anchorMax: [0.65, 0.32]}, components: [{type: Image, sprite: ui/card, imageType: 1, color: "#FF8000"}]}
      - {name: Dot, rect: {anchorMin: [0.2, 0.1], anchorMax: [0.8, 0.2]}, components: [{type: Image, sprite: ui/dot, color: "#FFFFFF80"}]}
)");
    StartEngine("Pictures");
    Frames(1);
    const PixelImage filled = Graphics::Capture(540, 1124);
    for (const char* path : {"ui/card", "ui/lip", "ui/sky", "ui/dot"}) {
        auto sprite = Assets::Load<Sprite>(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_TRUE(sprite->plain.whole || sprite->plain.cells[4] || !sprite->plain.rows.empty())
            << path << " has no plain part, so this test would not test it";
        sprite->plain = {};
    }
    const PixelImage read = Graphics::Capture(540, 1124);
    ASSERT_EQ(filled.pixels.size(), read.pixels.size());
    int worst = 0, off = 0;
    for (size_t i = 0; i < read.pixels.size(); ++i) {
        const int d = std::abs(int(filled.pixels[i]) - int(read.pixels[i]));
        worst = std::max(worst, d);
        off += d > 1;
    }
    // Filtering and interpolation may round a level apart; nothing more.
    EXPECT_LE(worst, 2);
    EXPECT_EQ(off, 0);
}

TEST_F(RenderTest, OpaqueAndSeeThroughWidgetsCoverEachOtherInTheOrderTheyAreDrawn) {
    // Opaque widgets draw without blending: each must still hide exactly what came before it
    // and show through what comes after. Bands from left to right, each a layer more: a
    // see-through red, an opaque picture over it, a see-through blue over that, and the same
    // opaque picture tinted half see-through.
    WriteAsset("ui/solid.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <rect x="0" y="0" width="8" height="8" fill="#00FF00"/></svg>)svg");
    WriteAsset("scenes/Layers.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    components: [{type: Camera, background: "#000000"}]
  - name: UI
    components: [{type: Canvas}]
    children:
      - {name: Red, rect: {anchorMin: [0, 0], anchorMax: [1, 1]}, components: [{type: Image, color: "#FF000080"}]}
      - {name: Green, rect: {anchorMin: [0.25, 0], anchorMax: [1, 1]}, components: [{type: Image, sprite: ui/solid}]}
      - {name: White, rect: {anchorMin: [0.5, 0], anchorMax: [1, 1]}, components: [{type: Image, color: "#FFFFFF"}]}
      - {name: Blue, rect: {anchorMin: [0.75, 0], anchorMax: [1, 1]}, components: [{type: Image, color: "#0000FF80"}]}
      - {name: Faint, rect: {anchorMin: [0, 0], anchorMax: [0.25, 0.5]}, components: [{type: Image, sprite: ui/solid, color: "#FFFFFF80"}]}
)");
    StartEngine("Layers");
    Frames(1);
    const PixelImage image = Graphics::Capture(540, 1124);
    auto near = [](Pixel got, Pixel want) {
        return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 &&
               std::abs(got.b - want.b) <= 2;
    };
    const struct {
        int x, y;
        Pixel want;
    } cases[] = {
        {60, 800, {128, 0, 0, 255}},       // red half over black
        {200, 800, {0, 255, 0, 255}},      // opaque green hides the red
        {330, 800, {255, 255, 255, 255}},  // opaque white hides both
        {470, 800, {127, 127, 255, 255}},  // blue half over white
        {60, 200, {64, 128, 0, 255}},      // tinted half see-through, over the red
    };
    for (const auto& c : cases) {
        const Pixel got = At(image, c.x, c.y);
        EXPECT_TRUE(near(got, c.want))
            << "at " << c.x << "," << c.y << ": " << got.r << " " << got.g << " " << got.b;
    }
}

TEST_F(RenderTest, WorldToScreenRoundTripsForBothProjections) {
    WriteAsset("scenes/View.yaml", R"(objects:
  - name: Cam
    tag: MainCamera
    position: [1, 4, -8]
    euler: [20, 10, 0]
    components:
      - type: Camera
        fieldOfView: 55
)");
    StartEngine("View");
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    SceneObject& object = camera->Object();
    // Straight ahead lands in the middle of the screen at its distance.
    Vec3 ahead = camera->WorldToScreenPoint(object.Position() + object.Forward() * 7.f);
    EXPECT_NEAR(ahead.x, 540.f, 0.05f);
    EXPECT_NEAR(ahead.y, 1124.f, 0.05f);
    EXPECT_NEAR(ahead.z, 7.f, 1e-4f);
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-3, 1, 5}, Vec3{4, -2, 20}, Vec3{1.5f, 6, 2}}) {
            Vec3 screen = camera->WorldToScreenPoint(world);
            Vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-3f) << "orthographic " << orthographic;
            // The ray through the point's screen position passes through the point.
            Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            Vec3 toPoint = world - ray.origin;
            Vec3 closest = ray.origin + ray.direction * glm::dot(toPoint, ray.direction);
            EXPECT_NEAR(glm::distance(closest, world), 0.f, 2e-3f)
                << "orthographic " << orthographic;
        }
    }
    // Higher on screen is higher in the world: the origin is bottom-left.
    camera->orthographic = false;
    EXPECT_GT(
        camera->WorldToScreenPoint(object.Position() + object.Forward() * 5.f + object.Up()).y,
        1124.f);
}

/// Frames whose drawing costs `fixed` ms plus `perPicture` ms for a whole default picture.
void DrawFor(render::PixelBudget& budget, double fixed, double perPicture, int frames,
             bool smoothable = false) {
    for (int i = 0; i < frames; ++i) {
        const double share = budget.Pixels() / render::PixelBudget::DefaultPixels;
        const double smoothing = smoothable && budget.Smoothing() ? 2.0 : 1.0;
        budget.Record(fixed + perPicture * share * smoothing, smoothable);
    }
}

TEST(PixelBudgetTest, SlowDrawingCutsPixelsOnlyWhileCuttingThemPaysAndQuickDrawingWinsThemBack) {
    using render::PixelBudget;
    const double whole = PixelBudget::DefaultPixels;
    const int hold = PixelBudget::HoldFrames;
    PixelBudget budget;
    // Now and then a slow frame (a load, a first use) among quick ones: the picture keeps its size.
    for (int i = 0; i < 300; ++i)
        budget.Record(i % 10 == 0 ? 40.0 : 12.0);
    EXPECT_EQ(budget.Pixels(), whole);
    // Drawing slow for its pixels: cut a fifth at a time until it is under the threshold.
    DrawFor(budget, 4.0, 16.0, hold * 20);
    EXPECT_NEAR(budget.Pixels(), whole * 0.64, 1.0);
    // Between the thresholds nothing moves; quick drawing wins the pixels back, slowly, never
    // beyond the whole picture.
    DrawFor(budget, 12.0, 0.0, 1000);
    EXPECT_NEAR(budget.Pixels(), whole * 0.64, 1.0);
    DrawFor(budget, 5.0, 0.0, hold * 4);
    EXPECT_NEAR(budget.Pixels(), whole * 0.704, 1.0);
    DrawFor(budget, 5.0, 0.0, hold * 4 * 40);
    EXPECT_EQ(budget.Pixels(), whole);
    // Drawing slow for something else: the one cut that saved nothing is undone, and no more.
    DrawFor(budget, 18.0, 2.0, hold * 20);
    EXPECT_EQ(budget.Pixels(), whole);
    // Once drawing has been quick again, cuts are tried again, down to the floor at most.
    DrawFor(budget, 5.0, 0.0, hold * 4);
    DrawFor(budget, 0.0, 60.0, hold * 40);
    EXPECT_NEAR(budget.Pixels(), whole * PixelBudget::LeastShare, 1.0);
}

TEST(PixelBudgetTest,
     MultisamplingComesOnlyWithQuickDrawingGoesBeforeAnyPixelAndOnceSlowStaysAway) {
    using render::PixelBudget;
    const int hold = PixelBudget::HoldFrames;
    PixelBudget budget;
    EXPECT_FALSE(budget.Smoothing());
    DrawFor(budget, 7.0, 0.0, hold * 40, true);
    EXPECT_FALSE(budget.Smoothing()) << "drawing that is not quick has no room for it";
    DrawFor(budget, 2.0, 3.0, hold * 4, true);
    EXPECT_TRUE(budget.Smoothing());
    // It makes drawing slow: it goes first, with every pixel kept, then the pixels go.
    DrawFor(budget, 2.0, 10.0, hold, true);
    EXPECT_FALSE(budget.Smoothing());
    EXPECT_EQ(budget.Pixels(), PixelBudget::DefaultPixels);
    DrawFor(budget, 2.0, 16.0, hold * 20, true);
    EXPECT_NEAR(budget.Pixels(), PixelBudget::DefaultPixels * 0.8, 1.0);
    // Quick drawing wins the pixels back, but not the multisampling that was too slow.
    DrawFor(budget, 2.0, 2.0, hold * 4 * 40, true);
    EXPECT_EQ(budget.Pixels(), PixelBudget::DefaultPixels);
    EXPECT_FALSE(budget.Smoothing());
    // A window that never asked for it never gets it.
    PixelBudget small;
    DrawFor(small, 2.0, 2.0, hold * 4 * 40);
    EXPECT_FALSE(small.Smoothing());
}

TEST_F(RenderTest, MissingSpritePathNamesTheFileAndPath) {
    ExpectErrors();
    WriteAsset("scenes/Broken.yaml", R"(objects:
  - name: Sign
    components:
      - type: SpriteRenderer
        sprite: icons/nowhere
)");
    std::string messages;
    int sink = Log::AddSink(
        [&](LogLevel, std::string_view line) { messages += std::string(line) + "\n"; });
    std::string thrown;
    try {
        StartEngine("Broken");
    } catch (const std::exception& error) {
        thrown = error.what();
    }
    Log::RemoveSink(sink);
    std::string all = thrown + messages;
    EXPECT_NE(all.find("no sprite at \"icons/nowhere\""), std::string::npos) << all;
    EXPECT_NE(all.find("Broken.yaml"), std::string::npos) << all;
    EXPECT_EQ(Assets::Load<Sprite>("icons/nowhere"), nullptr);
}

}  // namespace
