#pragma once
// Pictures for the play and result screens' widgets, "Ui/<name>": Hand, Arrow, Marker, Coin,
// Clock, Star, Drop, FishIcon, Ring, ResultBackdrop.
namespace brine::models {
void registerUiPictures();
}  // namespace brine::models
