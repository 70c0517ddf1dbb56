// The picture families, each drawn at its final size.
#pragma once

#include <QImage>
#include <string>

#include "art/recipes.h"

namespace holon::art {

QImage map_picture(const Book& book, int map);  // 64 x 64 background
QImage place_picture(const Book& book, const std::string& id);  // 64 x 64 background
QImage story_picture(const Book& book, const std::string& directive);  // 128 x 128
QImage enemy_picture(const Book& book, int n);  // 64 x 64 sprite
QImage special_picture(const Book& book, const std::string& id);  // 64 x 64 sprite (ex3, ex5)
QImage event_picture(const Book& book, const std::string& id);  // 64 x 64 sprite
QImage tochi_picture(const Book& book, int n);  // 64 x 64 sprite
QImage effect_picture(const Book& book, int k);  // 32 x 32 sprite, k = 1..4
QImage portrait_picture(const Book& book, const std::string& kind, const std::string& id);  // 128 x 128
QImage title_picture(const Book& book);  // 573 x 433

}  // namespace holon::art
