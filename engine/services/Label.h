#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/services/FontLibrary.h"

#include <memory>
#include <string>

namespace engine {

// Text in a font file of the asset pack. Its content size is the text box when one is set,
// else the measured text: the widest line by the lines times the line height (a box of width
// only keeps the measured height). Text wraps at the box's width. A font the pack lacks is
// replaced by the font library's fallback, so the label still has a size and still draws.
// The node's colour tints the text colour; its opacity applies on top of the text's alpha.
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                TextVAlign vAlign = TextVAlign::Top);
    using Node::init;
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
              TextHAlign hAlign, TextVAlign vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return drawing_->text; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return drawing_->textColor; }

    // A blur below 0 counts as none.
    void enableShadow(const Color4B& color, const Size& offset, int blurRadius);
    bool isShadowEnabled() const { return drawing_->shadow; }

    // A negative or non-finite side counts as 0 (that side follows the text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return drawing_->dimensions; }
    void setAlignment(TextHAlign hAlign);
    void setAlignment(TextHAlign hAlign, TextVAlign vAlign);
    TextHAlign getHorizontalAlignment() const { return drawing_->hAlign; }
    TextVAlign getVerticalAlignment() const { return drawing_->vAlign; }

    // The font file asked for, and the file the label measures and draws with.
    const std::string& getFontFile() const { return fontFile_; }
    const std::string& getFontPath() const { return drawing_->fontPath; }
    float getFontSize() const { return drawing_->fontSize; }
    // The text as broken into lines, at the font size.
    const TextLayout& getTextLayout() const { return layout_; }

    void draw(DrawList& list, const AffineTransform& world) const override;
    std::string describe() const override;

private:
    // The drawing is shared with the draw lists that hold it: change a copy once it is shared.
    LabelDrawing& editDrawing();
    void relayout();

    std::string fontFile_;
    std::shared_ptr<LabelDrawing> drawing_ = std::make_shared<LabelDrawing>();
    TextLayout layout_;
};

}  // namespace engine
