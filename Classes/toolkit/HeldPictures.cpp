#include "Classes/toolkit/HeldPictures.h"

#include "engine/core/Director.h"
#include "engine/core/TextureCache.h"

void HeldPictures::hold(const std::string& picture) {
    pictures_.emplace_back(engine::Director::getInstance()->getTextureCache().addImage(picture));
}
