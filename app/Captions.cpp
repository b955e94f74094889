/*
 * Turns the audio engine's effect calls into timed lines of text and draws them as a band of
 * captions. playEffect adds a line with its end time, the stop calls remove lines early, and
 * current filters by the clock. drawOver measures what current returns before it adds any draw
 * command. Reading changes nothing, so an ended line stays in lines_ until a later voice line
 * sweeps it out or a stop removes it.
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
constexpr float kMargin = 20;  // between the band's edges and the text
constexpr float kLineGap = 6;  // between two sentences

}  // namespace

Captions::Captions(const engine::AudioEngine& audio, const engine::AssetManifest& manifest, Clock clock)
    : audio_(audio), manifest_(manifest), clock_(std::move(clock)) {}

void Captions::playEffect(unsigned id, const std::string& name, const std::string&, bool loop, float, float, float) {
    if (!manifest_.isVoice(name)) return;
    const double now = clock_();
    // Sweeping at each new voice line keeps the list from growing through the run.
    std::erase_if(lines_, [now](const Line& line) { return line.until <= now; });
    // "Hello.mp3" is shown as "Hello"; a name that is just ".mp3" stays whole, so the caption is
    // not empty.
    const std::string text = name.size() > 4 && name.ends_with(".mp3") ? name.substr(0, name.size() - 4) : name;
    // Infinity is never at or before the clock's time, so the sweep leaves a looping line for a
    // stop call to remove.
    const double until = loop ? std::numeric_limits<double>::infinity() : now + audio_.clipLength(name);
    lines_.push_back({id, text, until});
}

void Captions::stopEffect(unsigned id) {
    std::erase_if(lines_, [id](const Line& line) { return line.id == id; });
}

void Captions::stopAllEffects() {
    lines_.clear();
}

std::vector<std::string> Captions::current() const {
    const double now = clock_();
    std::vector<std::string> out;
    // The end time itself is excluded, in step with the sweep in playEffect.
    for (const Line& line : lines_)
        if (now < line.until) out.push_back(line.text);
    return out;
}

void Captions::drawOver(engine::DrawList& list, const engine::Size& designSize) const {
    const std::vector<std::string> sentences = current();
    if (sentences.empty()) return;
    const float width = designSize.width - 2 * kMargin;
    const std::string font = engine::FontLibrary::shared().fallbackPath();

    // Lay the sentences out first: the band's height is what they need.
    std::vector<std::shared_ptr<engine::LabelDrawing>> labels;
    std::vector<float> heights;
    float total = kMargin;
    for (const std::string& sentence : sentences) {
        const engine::TextLayout layout = engine::FontLibrary::shared().layout(font, kFontSize, sentence, width);
        auto label = std::make_shared<engine::LabelDrawing>();
        label->text = sentence;
        label->fontPath = font;
        label->fontSize = kFontSize;
        label->dimensions = {width, layout.height};
        label->hAlign = engine::TextHAlign::Center;
        label->vAlign = engine::TextVAlign::Center;
        label->shadow = true;
        label->shadowOffset = {2, -2};
        labels.push_back(label);
        heights.push_back(layout.height);
        total += layout.height + kLineGap;
    }
    // The gap after the last sentence is traded for the upper margin: two sentences 36 high give
    // 20 + 42 + 42 + 14 = 118.
    total += kMargin - kLineGap;

    engine::DrawCommand& band = list.addCommand();
    band.kind = engine::DrawCommand::Kind::Rect;
    band.size = {designSize.width, total};
    band.color = {0, 0, 0};
    band.opacity = 170;
    // Heights grow upwards, so the oldest sentence goes on top. With a total of 118, top starts at
    // 98, the first label lies at 62 and the second at 20, just the margin above the band's lower
    // edge.
    float top = total - kMargin;
    for (size_t i = 0; i < labels.size(); ++i) {
        top -= heights[i];
        engine::DrawCommand& text = list.addCommand();
        text.kind = engine::DrawCommand::Kind::Label;
        text.size = labels[i]->dimensions;
        text.world = engine::AffineTransform::translation(kMargin, top);
        text.label = labels[i];
        top -= kLineGap;
    }
}

}  // namespace vantaloo
