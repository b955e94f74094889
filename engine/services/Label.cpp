/*
 * Keeps a text's drawing data in a shared LabelDrawing and its line breaks in a separate
 * TextLayout. Creation settles the font file, fills the drawing and lays the text out. Later edits
 * go through editDrawing, and those that change the text or the box also run relayout, which
 * measures again and sets the content size. draw hands the drawing itself to the draw list, so an
 * edit made while a list holds it goes to a copy.
 */
#include "engine/services/Label.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TraceText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace engine {

namespace {

// The file a label of `fontFile` draws with: the pack's file when FreeType reads it, else the
// fallback. Each name that falls back is said once; a name the manifest lacks is also a
// missing asset.
std::string resolveFont(const std::string& fontFile) {
    FontLibrary& fonts = FontLibrary::shared();
    Director* director = Director::getInstance();
    std::optional<std::string> found;
    if (director) found = director->getAssetPaths().resolve(fontFile);
    if (found && fonts.canOpen(*found)) return *found;

    if (!found && director && !director->getAssetManifest().hasFont(fontFile)) reportMissingAsset(fontFile);
    const std::string fallback = fonts.fallbackPath();
    if (fonts.noteFallback(fontFile)) {
        log("engine: font \"%s\" %s, labels use \"%s\"", fontFile.c_str(), found ? "unreadable" : "not found",
            fallback.c_str());
    }
    return fallback;
}

float sideOrZero(float v) {
    return std::isfinite(v) && v > 0 ? v : 0.0f;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    return createAutoreleased<Label>(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlign hAlign, TextVAlign vAlign) {
    // The negated comparison also refuses NaN, for which every ordering test is false; infinity
    // passes it and needs the second test.
    if (!(fontSize > 0) || !std::isfinite(fontSize)) {
        log("engine: label of font \"%s\" with size %g not created", fontFile.c_str(), static_cast<double>(fontSize));
        return false;
    }
    if (!Node::init()) return false;
    fontFile_ = fontFile;
    LabelDrawing& d = editDrawing();
    d.text = text;
    d.fontPath = resolveFont(fontFile);
    d.fontSize = fontSize;
    d.dimensions = {sideOrZero(dimensions.width), sideOrZero(dimensions.height)};
    d.hAlign = hAlign;
    d.vAlign = vAlign;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs neither a copy of the drawing nor a new layout.
    if (text == drawing_->text) return;
    editDrawing().text = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    // Line breaks and size do not depend on colour, so no relayout is needed; the same goes for
    // shadow and alignment.
    editDrawing().textColor = color;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    LabelDrawing& d = editDrawing();
    d.shadow = true;
    d.shadowColor = color;
    d.shadowOffset = offset;
    d.shadowBlur = std::max(0, blurRadius);
}

void Label::setDimensions(float width, float height) {
    const Size box{sideOrZero(width), sideOrZero(height)};
    // Compared after the sides are cleaned, so a width of -5 on a label whose width is 0 counts as
    // no change.
    if (box == drawing_->dimensions) return;
    editDrawing().dimensions = box;
    relayout();
}

void Label::setAlignment(TextHAlign hAlign) {
    editDrawing().hAlign = hAlign;
}

void Label::setAlignment(TextHAlign hAlign, TextVAlign vAlign) {
    LabelDrawing& d = editDrawing();
    d.hAlign = hAlign;
    d.vAlign = vAlign;
}

LabelDrawing& Label::editDrawing() {
    // More than one owner means a draw list still refers to the drawing. The label moves on to its
    // own copy and the list keeps what it was given.
    if (drawing_.use_count() > 1) drawing_ = std::make_shared<LabelDrawing>(*drawing_);
    return *drawing_;
}

void Label::relayout() {
    const LabelDrawing& d = *drawing_;
    // The box's height takes no part in breaking lines. A box of 200 x 0 around three lines of 20
    // points gives a content size of 200 x 60.
    layout_ = FontLibrary::shared().layout(d.fontPath, d.fontSize, d.text, d.dimensions.width);
    setContentSize({d.dimensions.width > 0 ? d.dimensions.width : layout_.width,
                    d.dimensions.height > 0 ? d.dimensions.height : layout_.height});
}

void Label::draw(DrawList& list, const AffineTransform& world) const {
    DrawCommand& c = list.addCommand();
    c.kind = DrawCommand::Kind::Label;
    c.node = this;
    c.world = world;
    c.size = getContentSize();
    c.color = getColor();
    c.opacity = getOpacity();
    // Shares the pointer instead of copying the text; the raised use count is what makes the next
    // edit copy.
    c.label = drawing_;
}

std::string Label::describe() const {
    char size[32];
    std::snprintf(size, sizeof size, " fontSize=%.1f", static_cast<double>(drawing_->fontSize));
    return Node::describe() + " text=" + quoted(drawing_->text) + " font=" + quoted(fontFile_) + size;
}

}  // namespace engine
