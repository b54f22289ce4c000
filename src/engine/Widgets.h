#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

namespace engine {

// Something that can be drawn and, when raycastTarget is set, catches taps.
class Graphic : public Component {
public:
    bool raycastTarget = true;
    Color color() const { return color_; }
    void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor({color_.r, color_.g, color_.b, alpha}); }
    Graphic* AsGraphic() override { return this; }

protected:
    Color color_ = Color::White();
};

class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& path);
    ImageType type = ImageType::Simple;
    float fillAmount() const { return fill_; }
    void SetFillAmount(float amount);
    float sliceBorder = 0;
    void SetNativeSize();
    Image* AsImage() override { return this; }
    void Configure(const nlohmann::json& fields) override;

private:
    std::string sprite_;
    float fill_ = 1;
};

class Text : public Graphic {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    Text() { raycastTarget = false; }
    Text* AsText() override { return this; }
    const std::string& text() const { return text_; }
    // A text of the game's own: it stays as it is when the language changes.
    void SetText(const std::string& text);
    // A text of the table, with values for its {placeholders}: it is read again in the new
    // language when the language changes (RereadTexts).
    void SetTextKey(const std::string& key, Values values = {});
    const std::string& textKey() const { return key_; }
    // Reads a keyed text again from the table in use; a text set by SetText stays.
    void Reread();
    int fontSize = 32;
    TextAlign align = TextAlign::Center;
    Color outlineColor{0, 0, 0, 0.6f};
    int outlineWidth = 0;
    bool wrap = true;
    bool bold = false;
    // The language whose face draws the text ("ja" draws 日本語 in the Japanese face); empty:
    // the language the game plays in. A language picker names each language in its own.
    std::string language;
    void Configure(const nlohmann::json& fields) override;

private:
    std::string text_;
    std::string key_;
    Values values_;
};

// Reads every keyed text under root again, active or not (after the language changed).
void RereadTexts(Node& root);

// A control that takes taps: a button or a switch.
class Clickable : public Component {
public:
    bool interactable = true;
    virtual void Click() = 0;
    Clickable* AsClickable() override { return this; }
};

class Button : public Clickable {
public:
    // A listener bound to an owner is skipped once the owner is gone.
    void AddListener(std::function<void()> listener);
    void AddListener(const Object* owner, std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    void Click() override;
    void Configure(const nlohmann::json& fields) override;

private:
    struct Listener {
        std::weak_ptr<void> owner;
        bool bound = false;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

class Toggle : public Clickable {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies the listeners when the value changes
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Click() override { SetIsOn(!isOn_); }
    void Configure(const nlohmann::json& fields) override;

private:
    bool isOn_ = true;
    std::vector<std::function<void(bool)>> listeners_;
};

// A value between min and max shown by the fill amount of the child image "Fill".
class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    float value() const { return value_; }
    void SetValue(float value);
    void Configure(const nlohmann::json& fields) override;

private:
    float value_ = 0;
};

// Lays out the active children in rows of `constraintCount` cells, top row first, each row
// from left to right, the block centred in the node. With `balanceRows` the cells are shared
// out so that the rows differ by one cell at most (the longer ones first), each row centred:
// five in rows of four stand three over two, not four over one.
class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 1;
    bool balanceRows = false;
    void Rebuild();
    GridLayout* AsGridLayout() override { return this; }
    // Whether the cell size, spacing or count differ from those of the last layout.
    bool SettingsChanged() const {
        return !(cellSize == laidCellSize_ && spacing == laidSpacing_ && constraintCount == laidCount_ &&
                 balanceRows == laidBalanced_);
    }
    void Configure(const nlohmann::json& fields) override;
    void OnActivated() override { Rebuild(); }

private:
    Vec2 laidCellSize_{-1, -1}, laidSpacing_{-1, -1};
    int laidCount_ = -1;
    bool laidBalanced_ = false;
};

}  // namespace engine
