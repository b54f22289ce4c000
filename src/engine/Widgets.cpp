#include "engine/Widgets.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"

namespace engine {
namespace {
Vec2 ReadVec2(const nlohmann::json& fields, const char* key, Vec2 fallback) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
TextAlign ReadAlign(const nlohmann::json& fields, TextAlign fallback) {
    const std::string align = fields.value("align", std::string());
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    if (align == "center") return TextAlign::Center;
    return fallback;
}
}  // namespace

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Scene::MarkDirty();
}

void Image::SetSprite(const std::string& path) {
    if (path == sprite_) return;
    sprite_ = path;
    Scene::MarkDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fill_) return;
    fill_ = amount;
    Scene::MarkDirty();
}

void Image::SetNativeSize() {
    if (sprite_.empty() || !node()) return;
    if (auto size = Resources::SpriteSize(sprite_)) node()->SetSize(*size);
}

void Image::Configure(const nlohmann::json& fields) {
    sprite_ = fields.value("sprite", std::string());
    if (fields.contains("color")) color_ = Color::FromHex(fields.value("color", std::string("#ffffff")));
    if (fields.contains("alpha")) color_.a = fields.value("alpha", 1.0f);
    raycastTarget = fields.value("raycast", true);
    sliceBorder = fields.value("slice", 0.0f);
    fill_ = std::clamp(fields.value("fill", 1.0f), 0.0f, 1.0f);
    const std::string type = fields.value("imageType", std::string(sliceBorder > 0 ? "sliced" : "simple"));
    this->type = type == "sliced" ? ImageType::Sliced : type == "filled" ? ImageType::Filled : ImageType::Simple;
}

void Text::SetText(const std::string& text) {
    key_.clear();
    values_.clear();
    if (text == text_) return;
    text_ = text;
    Scene::MarkDirty();
}

void Text::SetTextKey(const std::string& key, Values values) {
    key_ = key;
    values_ = std::move(values);
    Reread();
}

void Text::Reread() {
    if (key_.empty()) return;
    std::string text = TextTable::Format(key_, values_);
    if (text == text_) return;
    text_ = std::move(text);
    Scene::MarkDirty();
}

void RereadTexts(Node& root) {
    for (const auto& component : root.components())
        if (Text* text = component->AsText()) text->Reread();
    for (size_t i = 0; i < root.childCount(); ++i) RereadTexts(*root.child(i));
}

void Text::Configure(const nlohmann::json& fields) {
    // A player's text names its key in the text table (with values for its {placeholders});
    // a literal "text" is only for numbers and marks that the game overwrites.
    if (auto key = fields.find("textKey"); key != fields.end() && key->is_string()) {
        Values values;
        if (auto args = fields.find("textArgs"); args != fields.end() && args->is_object())
            for (auto& [name, value] : args->items())
                values.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
        SetTextKey(key->get<std::string>(), std::move(values));
    } else
        SetText(fields.value("text", std::string()));
    language = fields.value("language", std::string());
    fontSize = fields.value("fontSize", 32);
    color_ = Color::FromHex(fields.value("color", std::string("#ffffff")));
    align = ReadAlign(fields, TextAlign::Center);
    outlineWidth = fields.value("outline", 0);
    if (fields.contains("outlineColor"))
        outlineColor = Color::FromHex(fields.value("outlineColor", std::string("#000")));
    wrap = fields.value("wrap", true);
    bold = fields.value("bold", false);
    raycastTarget = fields.value("raycast", false);
}

void Button::AddListener(std::function<void()> listener) { listeners_.push_back({{}, false, std::move(listener)}); }

void Button::AddListener(const Object* owner, std::function<void()> listener) {
    listeners_.push_back({owner ? owner->LifeToken() : std::weak_ptr<void>(), true, std::move(listener)});
}

void Button::Click() {
    if (!interactable) return;
    // A copy: a listener may close the screen that owns this button.
    auto listeners = listeners_;
    for (auto& listener : listeners) {
        if (listener.bound && listener.owner.expired()) continue;
        listener.call();
    }
}

void Button::Configure(const nlohmann::json& fields) { interactable = fields.value("interactable", true); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    auto listeners = listeners_;
    for (auto& listener : listeners) listener(on);
    Scene::MarkDirty();
}

void Toggle::Configure(const nlohmann::json& fields) {
    isOn_ = fields.value("isOn", true);
    interactable = fields.value("interactable", true);
}

void Slider::SetValue(float value) {
    value_ = std::clamp(value, minValue, maxValue);
    if (!node()) return;
    if (Node* fill = node()->FindChild("Fill"))
        if (auto* image = fill->GetComponent<Image>())
            image->SetFillAmount(maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f);
}

void Slider::Configure(const nlohmann::json& fields) {
    minValue = fields.value("min", 0.0f);
    maxValue = fields.value("max", 1.0f);
    value_ = fields.value("value", 0.0f);
}

void GridLayout::Rebuild() {
    if (!node() || constraintCount < 1) return;
    laidCellSize_ = cellSize;
    laidSpacing_ = spacing;
    laidCount_ = constraintCount;
    laidBalanced_ = balanceRows;
    std::vector<Node*> cells;
    for (size_t i = 0; i < node()->childCount(); ++i) {
        Node* child = node()->child(i);
        if (child->activeSelf() && !child->pendingDestroy()) cells.push_back(child);
    }
    if (cells.empty()) return;
    const int count = static_cast<int>(cells.size());
    const int rows = (count + constraintCount - 1) / constraintCount;
    // How many cells each row holds: full rows and the rest in the last, or shared out evenly.
    std::vector<int> inRow(static_cast<size_t>(rows), constraintCount);
    if (balanceRows) {
        for (int row = 0; row < rows; ++row)
            inRow[static_cast<size_t>(row)] = count / rows + (row < count % rows ? 1 : 0);
    } else {
        inRow.back() = count - (rows - 1) * constraintCount;
    }
    const int columns = std::min(constraintCount, count);
    const float width = columns * cellSize.x + (columns - 1) * spacing.x;
    const float height = rows * cellSize.y + (rows - 1) * spacing.y;
    const float top = height / 2 - cellSize.y / 2;
    size_t next = 0;
    for (int row = 0; row < rows; ++row) {
        const int here = inRow[static_cast<size_t>(row)];
        // A balanced row stands centred; otherwise every row starts at the block's left edge.
        const float rowWidth = balanceRows ? here * cellSize.x + (here - 1) * spacing.x : width;
        const float left = -rowWidth / 2 + cellSize.x / 2;
        for (int column = 0; column < here; ++column) {
            Node* cell = cells[next++];
            cell->SetSize(cellSize);
            cell->SetLocalPosition({left + column * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y),
                                    cell->localPosition().z});
        }
    }
}

void GridLayout::Configure(const nlohmann::json& fields) {
    cellSize = ReadVec2(fields, "cellSize", cellSize);
    spacing = ReadVec2(fields, "spacing", spacing);
    constraintCount = fields.value("constraintCount", 1);
    balanceRows = fields.value("balanceRows", false);
}

}  // namespace engine
