#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

class Item;
class FactField_Slider;
class FactField_Text;

namespace pw {
class Image;
class Text;
}

// The facts of one item: name, price, the three performance values and the lines of its kind. Every
// fill starts by clearing, because a free line is simply one that is not shown.
class ItemFactsPanel : public pw::ComponentOf<ItemFactsPanel> {
public:
    enum class FactLineType { text1 = 0, slider1 = 1, icon1 = 2, perf_speed = 3, perf_amount = 4, perf_disp = 5, title = 6 };

    // The free text lines, in display order.
    std::vector<pw::Ref<FactField_Text>> FactFields_Text;
    std::vector<pw::Ref<FactField_Slider>> FactFields_Slider;
    pw::Ref<FactField_Text> FactField_Perf_Speed;
    pw::Ref<FactField_Text> FactField_Perf_Amount;
    pw::Ref<FactField_Text> FactField_Perf_Disp;
    pw::Ref<FactField_Text> FactField_Name;
    pw::SpriteRef icon_speed;
    pw::SpriteRef icon_amount;
    pw::SpriteRef icon_disp;
    pw::Ref<pw::Text> Text_Price;
    pw::SpriteRef icon_coin;
    pw::SpriteRef icon_pcoin;
    pw::Ref<pw::Image> image_price;

    virtual void DisableAllSpecs();
    virtual void ShowPartSpecs(const std::shared_ptr<Item>& item);
    virtual void ShowButtons(const std::shared_ptr<Item>& item);
    virtual void DisableAllButtons();

    // Places one line; a text line with no free field left is dropped.
    void ShowFactLine(FactLineType type, const std::string& name, const std::string& value = {},
                     const pw::SpriteRef& icon = {});

    void RemapReferences(const pw::CloneMap& map) override;

protected:
    // The panel's own fill, without the variant's extras.
    void FillFacts(const Item* item);

private:
    void ShowPrice(const Item& item);
    void ShowPerformance(const std::string& speed, const std::string& amount, const std::string& dispersion);
    void ShowKindLines(const Item& item);
};
