/*
 * Measures a label's text and sets its wrap width and scale so that it stays within a box.
 * fitLabel first takes the label back to scale 1 and one line, because a wrap left by an earlier
 * call would distort the measured height. It then tries wrapped layouts from large to small and
 * falls back to one shrunk line. insideOf supplies the box of a plate, and shownSize gives the
 * size that results.
 */
#include "Classes/screenbase/TextFit.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/graphics/LabelTTF.h"

namespace {
constexpr float kScaleStep = 0.05f;
}

void fitLabel(engine::LabelTTF* label, const engine::Size& box) {
    if (!label || box.width <= 0.f) return;
    label->setScale(1.f);
    label->setDimensions(engine::Size{0.f, 0.f});
    // The floor of 1 keeps an empty text from causing a division by zero below.
    const float width = std::max(1.f, label->getUnwrappedWidth());
    const float lineHeight = std::max(1.f, label->getContentSize().height);
    if (width <= box.width && (box.height <= 0.f || lineHeight <= box.height)) return;
    // One line, shrunk to the box.
    float oneLine = box.width / width;
    if (box.height > 0.f) oneLine = std::min(oneLine, box.height / lineHeight);
    if (box.height > 0.f) {
        // Wrapped: the largest scale, in steps, at which the text wrapped at
        // the box's width (in its own units) fits the box's height.
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        // A 400 x 20 line in a 200 x 60 box has oneLine 0.5, so only wrapped scales above 0.5 are
        // tried.
        for (float scale = 1.f; scale > oneLine; scale -= kScaleStep) {
            label->setDimensions(engine::Size{box.width / scale, 0.f});
            float widest = 0.f;
            for (float w : label->getLineWidths()) widest = std::max(widest, w);
            if (label->getContentSize().height * scale <= box.height &&
                widest * scale <= box.width) {
                label->setScale(scale);
                return;
            }
        }
        label->setDimensions(engine::Size{0.f, 0.f});
    }
    label->setScale(std::min(1.f, oneLine));
}

engine::Size insideOf(const engine::Node* plate, float margin) {
    if (!plate) return engine::Size{0.f, 0.f};
    const engine::Size size = plate->getContentSize();
    return engine::Size{std::max(0.f, size.width - 2.f * margin),
                        std::max(0.f, size.height - 2.f * margin)};
}

engine::Size shownSize(const engine::LabelTTF* label) {
    if (!label) return engine::Size{0.f, 0.f};
    const engine::Size size = label->getContentSize();
    return engine::Size{size.width * label->getScaleX(), size.height * label->getScaleY()};
}
