/*
 * Builds a fixed demonstration scene in code. Register hands the runtime a callback under the
 * scene's name, and that callback runs Build, which goes through five passes: the world with its
 * sun, main camera and water, then the shapes, the effects, the corner preview and the UI panel.
 * The passes keep no state of their own between them; the first one resets the render settings of
 * the current RenderWorld. Two small components keep the trail ball and the preview model moving
 * each frame once the scene stands.
 */
#include "content/ShowcaseScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiBuilder.h"

namespace pw {
namespace {

const Color kSnow = Color::FromBytes(236, 242, 250);
// Alpha 140 of 255 is about 55% opacity, which matters because the ice block uses it with a
// transparent material.
const Color kIce = Color::FromBytes(150, 210, 245, 140);
const Color kLava = Color::FromBytes(230, 90, 20);

// Circles the ball around the snowfield so its trail has something to follow.
struct ShowcaseOrbit : Component {
    // BuildEffects sets the centre and radius right after adding the component. The speed stays at
    // 1.4 radians per second, so a lap takes 2 pi / 1.4, about 4.5 seconds.
    Vec3 centre;
    float radius = 2, speed = 1.4f;
    void Update() override {
        // The angle comes from the clock and not from a running sum, so the path does not depend
        // on the frame rate.
        float a = float(Time::time()) * speed;
        // The bob runs three times per lap. With a centre height of 0.45 the ball moves between
        // 0.25 and 0.65, and as its radius is 0.25 it just touches the snow at its lowest.
        transform()->SetPosition(centre + Vec3{std::sin(a) * radius, 0.2f * std::sin(a * 3), std::cos(a) * radius});
    }
};

// Turns the preview model slowly, as the shop's skin preview does.
struct ShowcaseSpin : Component {
    // Scaling by the frame time keeps it at 40 degrees a second, so a full turn takes 9 seconds.
    void Update() override { transform()->Rotate({0, 40 * Time::deltaTime(), 0}); }
};

// Objects made here have no parent, so the local scale is also their world scale. The returned
// object lets callers add components such as the orbit or the spin.
GameObject* Shape(Runtime& rt, const char* name, std::shared_ptr<const Mesh> mesh, const Material& m, Vec3 pos,
                  Vec3 scale = Vec3::One()) {
    GameObject* go = rt.CreateObject(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(std::move(mesh), m);
    return go;
}

void BuildWorld(Runtime& rt) {
    RenderSettings& rs = RenderWorld::Current().settings;
    // The settings belong to the RenderWorld and not to this scene, so the reset drops whatever
    // was set before; it has to come before the sky colours.
    rs = RenderSettings{};
    rs.sky.top = Color::FromBytes(70, 140, 225);
    rs.sky.horizon = Color::FromBytes(200, 228, 250);
    rs.sky.bottom = Color::FromBytes(225, 238, 250);

    GameObject* sun = rt.CreateObject("Sun");
    sun->transform()->SetEulerAngles(ShowcaseScene::kSunEuler);
    sun->AddComponent<Light>();

    GameObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    // Pitched 22 degrees down from a height of 7, the view's centre line meets the snow about 17.3
    // units ahead, near z = 6.8, between the racers and the row of effects.
    cam->transform()->SetPosition({0, 7.0f, -10.5f});
    cam->transform()->SetEulerAngles({22, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 62;

    GameObject* water = rt.CreateObject("Water");
    // This level lies inside the ground slab, which spans y -0.5 to 0, so the slab hides the
    // middle of the water and stands out above it.
    water->transform()->SetPosition({0, -0.35f, 0});
    water->AddComponent<WaterSurface>();

    // Centred at -0.25 with a thickness of 0.5, the slab has its top at y = 0. The other passes
    // rely on that: a shape one unit high placed at y = 0.5 stands exactly on the snow.
    Shape(rt, "Ground", MeshFactory::Unit(MeshKind::Box), Material::Plain(kSnow), {0, -0.25f, 0},
          {ShowcaseScene::kGroundHalfWidth * 2, 0.5f, ShowcaseScene::kGroundHalfDepth * 2});
}

void BuildShapes(Runtime& rt) {
    Shape(rt, "Box", MeshFactory::Unit(MeshKind::Box), Material::Plain(Color::FromBytes(220, 50, 50)),
          ShowcaseScene::kRedBoxPosition);
    Shape(rt, "RoundedBox", MeshFactory::Unit(MeshKind::RoundedBox), Material::Plain(Color::FromBytes(250, 200, 60)),
          {-1.0f, 0.5f, -1.0f});
    Shape(rt, "Sphere", MeshFactory::Unit(MeshKind::Sphere), Material::Plain(Color::FromBytes(90, 170, 240)),
          {0.6f, 0.5f, -1.0f});
    Shape(rt, "Cylinder", MeshFactory::Unit(MeshKind::Cylinder), Material::Plain(Color::FromBytes(120, 200, 90)),
          {2.2f, 0.5f, -1.0f});
    Shape(rt, "Cone", MeshFactory::Unit(MeshKind::Cone), Material::Emissive(kLava, Color::FromBytes(180, 60, 0)),
          {-2.6f, 0.5f, 1.2f});
    Shape(rt, "IceBlock", MeshFactory::RoundedBox({1.4f, 1.0f, 1.0f}, 0.2f), Material::Transparent(kIce),
          {-0.6f, 0.5f, 1.4f});
    // The centre height of 1.5 is half the height of 3, which puts the foot at y = 0; change one
    // constant and the other must follow.
    Shape(rt, "Tower", MeshFactory::Unit(MeshKind::Box), Material::Plain(Color::FromBytes(170, 150, 200)),
          ShowcaseScene::kTowerPosition, ShowcaseScene::kTowerSize);
    // Ids 0 to 3 stand 1.3 apart, from x = -3.0 to 0.9. The temporary name string lives until the
    // Shape call has ended.
    for (int id = 0; id < 4; ++id)
        Shape(rt, ("Racer" + std::to_string(id)).c_str(), MeshFactory::Unit(MeshKind::Capsule), Material::Racer(id),
              {-3.0f + 1.3f * float(id), 0.6f, 5.5f}, {0.6f, 0.6f, 0.6f});

    // A snowman merged from three primitives: one mesh, one draw.
    std::array<MeshPart, 3> parts{MeshPart{MeshFactory::Unit(MeshKind::Sphere), {0, 0.45f, 0}, QuatIdentity(), {0.9f, 0.9f, 0.9f}},
                                  MeshPart{MeshFactory::Unit(MeshKind::Sphere), {0, 1.05f, 0}, QuatIdentity(), {0.6f, 0.6f, 0.6f}},
                                  MeshPart{MeshFactory::Unit(MeshKind::Cone), {0, 1.5f, 0}, QuatIdentity(), {0.4f, 0.4f, 0.4f}}};
    // The offsets are inside the merged mesh, so the object itself sits at y = 0: the lowest ball
    // has its centre at 0.45 and a radius of 0.45. One mesh with one material also means that the
    // cone is white like the rest.
    Shape(rt, "Snowman", MeshFactory::Merge(parts), Material::Plain(Color::White()), {1.6f, 0, 1.4f});

    GameObject* label = rt.CreateObject("Label");
    // Same x and z as racer 0, so the label floats above that one.
    label->transform()->SetPosition({-3.0f, 1.5f, 5.5f});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "Pelliwick";
    text->faceCamera = true;
}

void BuildEffects(Runtime& rt) {
    // This position holds only until the orbit's first Update, which places the ball on its
    // circle.
    GameObject* ball = Shape(rt, "TrailBall", MeshFactory::Unit(MeshKind::Sphere), Material::Plain(Color::White()),
                             {0, 0.5f, 3}, {0.5f, 0.5f, 0.5f});
    auto* orbit = ball->AddComponent<ShowcaseOrbit>();
    orbit->centre = {-1.6f, 0.45f, 3.2f};
    orbit->radius = 1.8f;
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->startColor = Color::FromBytes(120, 200, 255, 230);
    // Same RGB as the start colour with zero alpha, so the tail fades out without changing hue.
    trail->endColor = Color::FromBytes(120, 200, 255, 0);
    // The ball covers 1.8 * 1.4, about 2.5 units a second, so 1.2 seconds of trail is about 3
    // units, roughly a quarter of the circle.
    trail->time = 1.2f;
    trail->startWidth = 0.35f;

    struct Fx {
        const char* name;
        ParticleKind kind;
        Vec3 at;
        Color color;
    };
    const std::array<Fx, 4> effects{Fx{"SnowPuff", ParticleKind::SnowPuff, {-4.5f, 1.0f, 8.5f}, Color::White()},
                                    Fx{"Burst", ParticleKind::Burst, {-1.5f, 1.5f, 8.5f}, Color::FromBytes(255, 210, 60)},
                                    Fx{"Smoke", ParticleKind::Smoke, {1.5f, 0.5f, 8.5f}, Color::FromBytes(120, 120, 130)},
                                    Fx{"Fireworks", ParticleKind::Fireworks, {4.5f, 0.5f, 9.0f}, Color::White()}};
    for (const Fx& fx : effects) {
        GameObject* go = rt.CreateObject(fx.name);
        go->transform()->SetPosition(fx.at);
        auto* effect = go->AddComponent<ParticleEffect>(fx.kind);
        effect->color = fx.color;
        // Keeps the effects going while the scene is open instead of playing once.
        effect->loop = true;
    }
}

void BuildPreview(Runtime& rt) {
    // A corner view of a racer far from the field, like the shop's skin preview.
    const Vec3 at{100, 0, 0};
    GameObject* cam = rt.CreateObject("Preview Camera");
    // The camera keeps its default rotation and looks along +z, so it has to stand on the -z side
    // of the model.
    cam->transform()->SetPosition(at + Vec3{0, 1.3f, -5});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1.3f;
    // Both axes end at 0.98 (0.66 + 0.32 and 0.80 + 0.18), which leaves a 2% margin to the corner.
    camera->rect = {0.66f, 0.80f, 0.32f, 0.18f};
    camera->depth = 1;
    // A solid clear gives the inset its own backdrop in place of the sky.
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = Color::FromBytes(40, 50, 80);
    GameObject* model = Shape(rt, "PreviewRacer", MeshFactory::Unit(MeshKind::Capsule), Material::Racer(2),
                              at + Vec3{0, 1.0f, 0}, {0.8f, 0.8f, 0.8f});
    // Only the capsule turns. The hat is a separate object, and a cone turning about its own axis
    // would look the same.
    model->AddComponent<ShowcaseSpin>();
    Shape(rt, "PreviewHat", MeshFactory::Unit(MeshKind::Cone), Material::Plain(Color::FromBytes(240, 80, 80)),
          at + Vec3{0, 2.0f, 0}, {0.6f, 0.5f, 0.6f});
}

void BuildUi() {
    Canvas* canvas = UiBuilder::CreateCanvas("Showcase Canvas");
    RectTransform* panel = UiBuilder::CreatePanel("Panel", canvas->transform());
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 0.45f};
    // With a zero size delta the panel is exactly its anchor area, the full width and 45% of the
    // height, at any canvas size.
    panel->sizeDelta = {0, 0};
    UiBuilder::CreateImage("PanelBackground", panel->transform(), Sprite::Rounded(30), Color::FromBytes(20, 30, 60, 200))
        ->rectTransform()
        ->StretchToParent(20, 20, 20, 0);

    struct Line {
        const char* lang;
        const char* text;
        const char* font;
    };
    // Noto Sans has no Chinese, Japanese or Korean glyphs, so those rows name a CJK font. It is
    // the regional one, because Japanese and Chinese draw some shared code points differently.
    const std::array<Line, 11> lines{
        Line{"EN", "Build the bridge and win the race!", "Noto Sans"},
        Line{"VI", "Xây cầu và thắng cuộc đua!", "Noto Sans"},
        Line{"FR", "Construis le pont et gagne la course !", "Noto Sans"},
        Line{"DE", "Baue die Brücke und gewinne das Rennen!", "Noto Sans"},
        Line{"IT", "Costruisci il ponte e vinci la gara!", "Noto Sans"},
        Line{"JP", "橋を作ってレースに勝とう！", "Noto Sans CJK JP"},
        Line{"KR", "다리를 만들고 경주에서 이기세요!", "Noto Sans CJK KR"},
        Line{"PT", "Construa a ponte e vença a corrida!", "Noto Sans"},
        Line{"RU", "Построй мост и выиграй гонку!", "Noto Sans"},
        Line{"ES", "¡Construye el puente y gana la carrera!", "Noto Sans"},
        Line{"ZH", "搭建桥梁，赢得比赛！", "Noto Sans CJK SC"}};
    for (size_t i = 0; i < lines.size(); ++i) {
        Text* t = UiBuilder::CreateText(std::string("Line_") + lines[i].lang, panel->transform(),
                                        std::string(lines[i].lang) + "  " + lines[i].text, 34);
        t->font = lines[i].font;
        t->alignment = TextAnchor::MiddleLeft;
        // Rows hang from the panel's top left corner and step down by their own height: row 0
        // starts at -40 and row 10 at -500, ending at -546.
        t->rectTransform()->AnchorAt({0, 1}, {1000, 46}, {60, -40 - 46 * float(i)});
        t->rectTransform()->pivot = {0, 1};
    }
    Button* play = UiBuilder::CreateButton("BtnPlay", panel->transform(), "Play");
    // The two anchors are 420 apart and each button is 380 wide, which leaves a gap of 40.
    RectTransform::Of(play->gameObject())->AnchorAt({0.5f, 0}, {380, 110}, {-210, 160});
    Button* shop = UiBuilder::CreateButton("BtnShop", panel->transform(), "Shop");
    RectTransform::Of(shop->gameObject())->AnchorAt({0.5f, 0}, {380, 110}, {210, 160});
    InputField* field = UiBuilder::CreateInputField("NameField", panel->transform(), "Your name");
    // The width of 800 matches the button pair above: 420 between the anchors plus one button's
    // 380.
    RectTransform::Of(field->gameObject())->AnchorAt({0.5f, 0}, {800, 90}, {0, 50});
}

}  // namespace

void ShowcaseScene::Register(Runtime& rt) {
    static_cast<void>(rt.tagsAndLayers());
    // The lambda captures nothing and builds into the runtime it is given, so it holds no
    // reference to the one used here.
    rt.RegisterScene(kName, [](Runtime& r) { Build(r); });
}

void ShowcaseScene::Build(Runtime& rt) {
    // Must stay first, since it resets the render settings and would wipe anything a later pass
    // had set there.
    BuildWorld(rt);
    BuildShapes(rt);
    BuildEffects(rt);
    BuildPreview(rt);
    BuildUi();
}

}  // namespace pw
