/*
 * Turns the audio engine's effect calls into timed lines of text and lays them out as draw
 * commands. Spoken lines and notes sit in two lists of the same shape, each entry with the time it
 * runs out. Readers filter by the clock and leave the lists as they are; expired entries are
 * dropped when a new one of their kind comes in.
 */
#include "app/Captions.h"

#include "engine/core/AssetManifest.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FontLibrary.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace vantaloo {

namespace {

constexpr float kFontSize = 30;
constexpr float kNoteFontSize = 20;
constexpr float kMargin = 12;  // between the strip's edges and the text
constexpr float kLineGap = 6;  // between two sentences
constexpr engine::Color3B kBackground{28, 28, 36};
constexpr engine::Color4B kNoteColor{255, 226, 140, 255};

}  // namespace

Captions::Captions(const engine::AudioEngine& audio, const engine::AssetManifest& manifest, Clock clock)
    : audio_(audio), manifest_(manifest), clock_(std::move(clock)) {}

// Sounds that are not voices are ignored. The text is the file name without its ending, so
// "Hello.mp3" shows "Hello"; a name that is only ".mp3" stays whole rather than becoming empty.
// The same clip played twice gives two lines, each stopped by its own id.
void Captions::playEffect(unsigned id, const std::string& name, const std::string&, bool loop, float, float, float) {
    if (!manifest_.isVoice(name)) return;
    const double now = clock_();
    std::erase_if(lines_, [now](const Line& line) { return line.until <= now; });
    const std::string text = name.size() > 4 && name.ends_with(".mp3") ? name.substr(0, name.size() - 4) : name;
    // Infinity never passes the expiry test, so a looping line goes only through stopEffect or
    // stopAllEffects.
    const double until = loop ? std::numeric_limits<double>::infinity() : now + audio_.clipLength(name);
    lines_.push_back({id, text, until});
}

void Captions::stopEffect(unsigned id) {
    std::erase_if(lines_, [id](const Line& line) { return line.id == id; });
}

void Captions::stopAllEffects() {
    lines_.clear();
}

// The test is the exact opposite of the `until <= now` used for erasing, so an entry is gone from
// view at the very moment it may be erased.
std::vector<std::string> Captions::shown(const std::vector<Line>& lines) const {
    const double now = clock_();
    std::vector<std::string> out;
    for (const Line& line : lines)
        if (now < line.until) out.push_back(line.text);
    return out;
}

std::vector<std::string> Captions::current() const {
    return shown(lines_);
}

void Captions::note(const std::string& text, double seconds) {
    const double now = clock_();
    // Erasing the same text first keeps a repeated note from showing twice.
    std::erase_if(notes_, [&](const Line& n) { return n.text == text || n.until <= now; });
    notes_.push_back({0, text, now + seconds});
}

std::vector<std::string> Captions::notes() const {
    return shown(notes_);
}

void Captions::drawStrip(engine::DrawList& list, const engine::Size& size) const {
    engine::DrawCommand& band = list.addCommand();
    band.kind = engine::DrawCommand::Kind::Rect;
    band.size = size;
    band.color = kBackground;

    const float width = size.width - 2 * kMargin;
    const std::string font = engine::FontLibrary::shared().fallbackPath();
    const auto label = [&](const std::string& text, float fontSize, engine::Color4B color, bool shadow) {
        auto made = std::make_shared<engine::LabelDrawing>();
        made->text = text;
        made->fontPath = font;
        made->fontSize = fontSize;
        // The height is measured at the same font, size and width the label is drawn with, so that
        // wrapped lines are counted.
        made->dimensions = {width, engine::FontLibrary::shared().layout(font, fontSize, text, width).height};
        made->hAlign = engine::TextHAlign::Center;
        made->vAlign = engine::TextVAlign::Center;
        made->textColor = color;
        made->shadow = shadow;
        made->shadowOffset = {2, -2};
        return made;
    };
    // The words being spoken come first; the newest notes take what room is left above them, and
    // what still does not fit is cut off at the strip's edge.
    std::vector<std::shared_ptr<engine::LabelDrawing>> words;
    // Worked at 216 high: room starts at 192, a sentence 36 high leaves 150, and a note 24 high
    // then leaves 120. Long sentences can take it below zero, and then no note fits.
    float room = size.height - 2 * kMargin;
    for (const std::string& sentence : current()) {
        words.push_back(label(sentence, kFontSize, {255, 255, 255, 255}, true));
        room -= words.back()->dimensions.height + kLineGap;
    }
    const std::vector<std::string> texts = notes();
    std::vector<std::shared_ptr<engine::LabelDrawing>> lines;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        auto note = label(*text, kNoteFontSize, kNoteColor, false);
        // A note too tall is passed over, not the end of the search: an older, shorter one may
        // still fit.
        if (note->dimensions.height > room) continue;
        room -= note->dimensions.height + kLineGap;
        // The walk goes from newest to oldest, so inserting at the front restores the oldest-first
        // order.
        lines.insert(lines.begin(), note);
    }
    lines.insert(lines.end(), words.begin(), words.end());

    // y grows upwards and a label is placed by its bottom edge: at 216 high the first line starts
    // from 204, and one 36 high sits at 168.
    float top = size.height - kMargin;
    for (const auto& line : lines) {
        top -= line->dimensions.height;
        engine::DrawCommand& command = list.addCommand();
        command.kind = engine::DrawCommand::Kind::Label;
        command.size = line->dimensions;
        command.world = engine::AffineTransform::translation(kMargin, top);
        command.label = line;
        top -= kLineGap;
    }
}

}  // namespace vantaloo
