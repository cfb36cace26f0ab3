/*
 * Runs an effect browser over the object's own children, sorted by name, and shows the current
 * effect's name and its place in the list in two text labels. Start builds the list and records
 * the camera's home pose; Update then handles the keys, places a copy where a click meets the
 * ground and moves the camera or sends it home. Copies made here are tracked, so the inherited
 * delete key and clean-up cover them.
 */
#include "EffectBrowserGuiText.h"

#include "engine/BuildData.h"
#include "engine/Camera.h"
#include "engine/Input.h"

#include <algorithm>
#include <cctype>

using namespace engine;

// ToggleCameraOrbit is static, so a lambda that ignores its instance gives it the shape of the
// other registered methods.
const ClassInfo& EffectBrowserGuiText::Class() {
    static const ClassInfo info =
        ClassBuilder<EffectBrowserGuiText>("EffectBrowserGuiText")
            .base<EffectBrowser>()
            .field("NameLabel", &EffectBrowserGuiText::NameLabel)
            .field("CounterLabel", &EffectBrowserGuiText::CounterLabel)
            .field("GroundRenderer", &EffectBrowserGuiText::GroundRenderer)
            .field("GroundCollider", &EffectBrowserGuiText::GroundCollider)
            .method("OnPreviousMessage", &EffectBrowserGuiText::OnPreviousMessage)
            .method("OnNextMessage", &EffectBrowserGuiText::OnNextMessage)
            .method("ToggleGround", &EffectBrowserGuiText::ToggleGround)
            .method("ToggleSlowMotion", &EffectBrowserGuiText::ToggleSlowMotion)
            .method("ToggleCameraOrbit", std::function<void(EffectBrowserGuiText&)>(
                                             [](EffectBrowserGuiText&) { ToggleCameraOrbit(); }))
            .build();
    return info;
}

namespace {
std::string lower(const std::string& s) {
    std::string out = s;
    // Goes through unsigned char because std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A number written with a format of '0' and '#' digits: at least as many digits as it has '0's.
std::string formatNumber(int value, const std::string& format) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Only the zeros set the minimum width: with "00", 7 becomes "07", 123 stays "123" and -7
    // becomes "-07", the sign not being counted.
    const auto zeros = static_cast<std::size_t>(std::count(format.begin(), format.end(), '0'));
    if (digits.size() < zeros)
        digits.insert(0, zeros - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
}

// Needs a non-empty search string, which the callers meet with "{0}" and "{1}". Inserted text is
// skipped, not searched again.
std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    for (auto pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + with.size()))
        s.replace(pos, what.size(), with);
    return s;
}
} // namespace

bool EffectBrowserGuiText::CompareByName(const Ref<GameObject>& a, const Ref<GameObject>& b) {
    const std::string na = a->name(), nb = b->name();
    const std::string la = lower(na), lb = lower(nb);
    // Names are compared without case first, so "apple" comes before "Bolt" although 'B' has the
    // smaller code. Equal names give false both ways, as the sort requires, and the stable sort
    // then keeps their child order.
    if (la != lb)
        return la < lb;
    return nb < na; // same letters: lower case ('a' > 'A' in code order) first
}

void EffectBrowserGuiText::Start() {
    useChildrenAsEffects();
    std::stable_sort(Effects.begin(), Effects.end(), CompareByName);
    if (auto cam = Camera::main()) {
        // Kept for the middle mouse button in Update, which returns the camera to this pose.
        CameraHomePosition = cam->transform()->position();
        CameraHomeRotation = cam->transform()->rotation();
    }
    startCleanup();
    // Comes after the fill and the sort, since CurrentIndex gets its meaning from the sorted list.
    UpdateEffectLabels();
}

void EffectBrowserGuiText::UpdateEffectLabels() {
    const int count = static_cast<int>(Effects.size());
    const std::string numberFormat = BuildData::text("CounterNumberFormat");
    std::string counter = BuildData::text("CounterFormat");
    // The index counts from 0 and the label from 1, while an empty list shows 0. With index 0 of
    // 12 effects and a format of "00", the two numbers read 01 and 12.
    counter = replaceAll(counter, "{0}", formatNumber(count == 0 ? 0 : CurrentIndex + 1, numberFormat));
    counter = replaceAll(counter, "{1}", formatNumber(count, numberFormat));
    if (NameLabel)
        NameLabel->setText(currentEffectName());
    if (CounterLabel)
        CounterLabel->setText(counter);
}

Ref<GameObject> EffectBrowserGuiText::SpawnCurrentEffect() {
    auto copy = instantiateCurrent();
    if (!copy)
        return {};
    // Clears x and z but keeps the prefab's height, so the hit point added by spawnAtPointerOn
    // puts the copy right at the clicked spot, raised by that height.
    copy->transform()->setPosition({0, copy->transform()->position().y, 0});
    // An instantiated copy takes over its source's active flag, so a child kept inactive in the
    // list would otherwise stay invisible.
    copy->SetActive(true);
    track(copy);
    return copy;
}

void EffectBrowserGuiText::ToggleGround() {
    toggleRenderer(GroundRenderer);
}

void EffectBrowserGuiText::Update() {
    // Keys come first, so a click in the same frame already places the newly chosen effect.
    handleArrowKeys(true);
    if (Input::GetMouseButtonDown(0))
        spawnAtPointerOn(GroundCollider);
    auto cam = Camera::main();
    if (!cam)
        return;
    const float v = Input::GetAxis(BuildData::text("CameraMoveAxis"));
    // Only the sign of the axis counts: 0.1 and 0.9 both move the camera one unit forward in that
    // frame.
    if (v != 0) {
        auto t = cam->transform();
        t->setPosition(t->position() + t->forward() * (v > 0 ? 1.0f : -1.0f));
    }
    // Handled after the axis move, so the home pose wins when both happen in one frame.
    if (Input::GetMouseButtonDown(2)) {
        cam->transform()->setPosition(CameraHomePosition);
        cam->transform()->setRotation(CameraHomeRotation);
    }
}
