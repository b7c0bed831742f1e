/*
 * Shows short texts that rise and fade, each on a clone of a template. Queued tips wait in a list
 * that Update releases one at a time, while positioned tips appear at once. A positioned tip that
 * is a signed count may instead be added to a recent notice nearby, which then starts its rise
 * again. Both routes end in Rise, whose tween destroys the clone on completion, so the count
 * records hold references that can go empty and are pruned before the next join.
 */
#include "screens/NoticeUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "screens/ScreenRegistration.h"

namespace QVBaseCore {

BC_SCREEN(NoticeUI)

void NoticeUI::Reflect(eng::FieldVisitor& v) {
    v.Field("ui_TipPrefab", ui_TipPrefab);
    v.Field("ui_DecreasePerfab", ui_DecreasePerfab);
    // The authored value is only the wait before the first check: Update counts this same field
    // down and refills it with kInterval.
    v.Field("duration", duration);
}

void NoticeUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    if (auto* t = ui_TipPrefab.Get()) t->gameObject()->SetActive(false);
    if (auto* t = ui_DecreasePerfab.Get()) t->gameObject()->SetActive(false);
}

void NoticeUI::Close() {
    UIBase::Close();
}

void NoticeUI::addTip(const std::string& text) {
    // Only the newest waiting text is compared, so A, B, A queues all three, and a text already
    // shown can be queued again.
    if (!tips.empty() && tips.back() == text) return;
    tips.push_back(text);
}

namespace {

// The text as a whole signed number ("-1", "+2"), if it is one.
bool ParseCount(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "-1" is a count, "3 balls" is not, and a number too large
    // for int is shown as plain text.
    return error == std::errc() && end == last && first != last;
}

std::string CountText(int total) {
    return total > 0 ? fmt::format("+{0}", total) : fmt::format("{0}", total);
}

}  // namespace

bool NoticeUI::JoinCount(int value, eng::Vec3 position) {
    std::erase_if(_counts, [](const Count& c) { return !c.notice.Get(); });
    for (Count& c : _counts) {
        const bool sameSign = (c.total < 0) == (value < 0);
        const bool near = std::hypot(c.from.x - position.x, c.from.y - position.y) <= kJoinDistance;
        // The elapsed time is that of the latest rise, which each join replaces, so a steady run
        // of counts can keep one notice going. With a total of -3, a -1 in time and range makes it
        // -4.
        if (!sameSign || !near || !c.rise || c.rise->elapsed() > kJoinSeconds) continue;
        eng::GameObject* notice = c.notice.Get();
        c.total += value;
        if (eng::GameObject* label = notice->Find("Image/Text"))
            if (auto* t = label->GetComponent<eng::Text>()) t->text = CountText(c.total);
        // The rise and the fade start over from the count's place.
        c.rise->Kill();
        if (c.fade) c.fade->Kill();
        notice->transform().SetLocalPosition(c.from);
        auto* image = notice->GetComponentInChildren<eng::Image>();
        // The fade may already have lowered the alpha, so it goes back to the template's value.
        if (image) image->color.a = c.alpha;
        eng::Ref<eng::GameObject> self(notice);
        c.rise = eng::Tweens::LocalMoveY(notice->transform(), c.from.y + kRise, kRiseTime);
        c.rise->OnComplete([self] {
            if (eng::GameObject* n = self.Get()) eng::GameObject::Destroy(n);
        });
        c.fade = image ? eng::UITweens::Fade(*image, 0, kFadeTime) : nullptr;
        if (c.fade) c.fade->SetDelay(kFadeDelay);
        return true;
    }
    return false;
}

void NoticeUI::showPosTip(const std::string& text, eng::Vec3 position) {
    auto* prototype = ui_DecreasePerfab.Get();
    if (!prototype) return;
    int value = 0;
    // Zero has no sign to match, so it is shown as plain text and never joined.
    const bool count = ParseCount(text, value) && value != 0;
    if (count && JoinCount(value, position)) return;
    Count c;
    eng::GameObject* notice =
        Rise(*prototype, text, position, position.y + kRise, &c.rise, &c.fade);
    if (!notice || !count) return;
    c.notice.Reset(notice);
    c.from = position;
    c.total = value;
    if (auto* image = prototype->gameObject()->GetComponentInChildren<eng::Image>())
        c.alpha = image->color.a;
    _counts.push_back(std::move(c));
}

void NoticeUI::Update() {
    if (duration < 0) {
        duration = kInterval;
        showTip();
    }
    // Unscaled time keeps the queue moving while game time is slowed or stopped.
    duration -= static_cast<float>(eng::Engine::Current().time().unscaledDeltaTime);
}

void NoticeUI::showTip() {
    if (tips.empty()) return;
    // Copied, because pop_front destroys the string in the queue.
    const std::string text = tips.front();
    tips.pop_front();
    if (auto* prototype = ui_TipPrefab.Get())
        Rise(*prototype, text, {0, kQueuedStartY, 0}, kQueuedEndY);
}

eng::GameObject* NoticeUI::Rise(eng::RectTransform& prototype, const std::string& text,
                                eng::Vec3 from, float toY, eng::TweenPtr* rise,
                                eng::TweenPtr* fade) {
    // The clone shares the template's parent, so local positions mean the same for both.
    eng::GameObject* copy =
        eng::TemplateLoader::Clone(*prototype.gameObject(), prototype.gameObject()->parent());
    if (!copy) return nullptr;
    // Activated first: waking up lays the copy out where its template is, then it moves.
    copy->SetActive(true);
    copy->transform().SetLocalPosition(from);
    copy->transform().SetLocalScale({1, 1, 1});
    if (eng::GameObject* label = copy->Find("Image/Text"))
        if (auto* t = label->GetComponent<eng::Text>()) t->text = text;
    eng::Ref<eng::GameObject> notice(copy);
    eng::TweenPtr up = eng::Tweens::LocalMoveY(copy->transform(), toY, kRiseTime);
    // The rise alone decides how long the notice lives; the fade only changes its alpha.
    up->OnComplete([notice] {
        if (eng::GameObject* n = notice.Get()) eng::GameObject::Destroy(n);
    });
    if (rise) *rise = up;
    if (auto* image = copy->GetComponentInChildren<eng::Image>()) {
        eng::TweenPtr out = eng::UITweens::Fade(*image, 0, kFadeTime);
        out->SetDelay(kFadeDelay);
        if (fade) *fade = out;
    }
    return copy;
}

}  // namespace QVBaseCore
