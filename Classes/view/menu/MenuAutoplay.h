// MenuAutoplay: the autoplay bot's visits to the level's menu.
//
// Now and then (first at `first` seconds, then every `interval` seconds, when
// no popup or settings layer is up and the menu is idle) the bot taps the
// menu button, waits for the column, taps the fish table, the settings or
// the share button (in turn), looks at what opened for a while and closes it
// with its back or close button. Every fourth visit opens the settings and
// taps "rate us"; the rating popup that opens is answered with its rate
// button (counted in reviews()); a column still open afterwards is folded by
// tapping the menu button again. Every tap goes
// through the given tap function (the real touch path). While a visit runs
// the bot owns the taps: step() answers true and the level's bot waits.
#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine
class MenuController;

class MenuAutoplay {
public:
    static constexpr double kFirstVisit = 8.0;
    static constexpr double kInterval = 30.0;
    static constexpr double kUnfoldWait = 1.0;  // the column's rise, seen for a moment
    static constexpr double kLookWait = 2.5;    // how long a popup stays open
    static constexpr int kTagMenuButton = 13;   // on the UI layer

    using Tap = void (*)(void* context, float x, float y);

    explicit MenuAutoplay(double first = kFirstVisit, double interval = kInterval)
        : m_next(first), m_interval(interval) {}

    // One frame at run time `time`; true while a visit owns the taps.
    bool step(engine::Node* uiLayer, const MenuController* menu, double time, Tap tap,
              void* context);

    int menuOpens() const { return m_iMenuOpens; }
    int fishTableOpens() const { return m_iFishTableOpens; }
    int settingsOpens() const { return m_iSettingsOpens; }
    int shareOpens() const { return m_iShareOpens; }
    int reviews() const { return m_iReviews; }
    // True between the first tap of a visit and its end.
    bool isVisiting() const { return m_stage != Stage::Idle; }
    // Run time at which the next visit is due.
    double nextVisit() const { return m_next; }

    // A popup, the settings, a message or the blocking overlay is on scene
    // (null: true, nothing to tap into).
    static bool somethingOpen(engine::Scene* scene);

private:
    enum class Stage { Idle, Unfolding, Looking, Folding };
    bool tapNode(engine::Node* node, Tap tap, void* context);
    bool closeWhatIsOpen(engine::Scene* scene, Tap tap, void* context);

    Stage m_stage = Stage::Idle;
    double m_next;
    double m_interval;
    double m_since = 0.0;
    int m_iTurn = 0;  // 0 fish table, 1 settings, 2 share, 3 settings then "rate us"
    bool m_bRateDue = false;
    int m_iMenuOpens = 0;
    int m_iFishTableOpens = 0;
    int m_iSettingsOpens = 0;
    int m_iShareOpens = 0;
    int m_iReviews = 0;
};
