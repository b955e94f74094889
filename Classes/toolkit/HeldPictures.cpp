/*
 * Keeps a counted reference to each picture's texture in a vector, so the textures stay loaded as
 * long as this object lives.
 */
#include "Classes/toolkit/HeldPictures.h"

#include "Classes/toolkit/SceneHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"

void HeldPictures::hold(const std::string& picture) {
    pictures_.emplace_back(engine::Director::getInstance()->getTextureCache().addImage(picture));
}

void HeldPictures::holdNumbered(const char* format, int count) {
    for (int n = 1; n <= count; ++n) hold(getFormatedString(format, n));
}
