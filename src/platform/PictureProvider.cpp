/*
 * Defines the global provider pointer; it stays null until one is set.
 */
#include "PictureProvider.h"

PictureProvider* gPictures = nullptr;
