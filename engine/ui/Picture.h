// Picture lookup for widgets: pictures are named as sprite frames by
// convention, but some are plain files ("lobby_bg.jpg"). The frame cache is
// asked first, then a picture file of that name along the search paths.
// PicturePart is the sprite a widget draws as part of its own look.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrame.h"

namespace engine::ui {

// The cached frame of that name, else a frame covering the whole picture
// file of that name (loaded into the texture cache). nullptr when neither
// exists; a missing name is not logged here (callers report it with context).
SpriteFrame* findPicture(const std::string& name);

// One named picture of a widget (not a child node: the widget draws it).
class PicturePart {
public:
    // Shows the picture; false when it is missing (then nothing is shown).
    // The name is kept either way, so clones retry the same picture.
    bool load(const std::string& name);
    void clear();
    const std::string& name() const { return m_name; }
    Sprite* sprite() const { return m_sprite.get(); }
    bool loaded() const { return m_sprite.get() != nullptr; }
    // The picture's untrimmed size; zero when nothing is shown.
    Size size() const;
    // Centres the picture in a box of that size, stretched to fill it when asked.
    void place(const Size& box, bool stretch);

private:
    std::string m_name;
    RefPtr<Sprite> m_sprite;
};

}  // namespace engine::ui
