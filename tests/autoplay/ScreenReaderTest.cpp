// The bot's eyes: what it reads off the widget tree must be what is on screen.
#include <gtest/gtest.h>

#include "autoplay/ScreenReader.h"
#include "content/UiBuilder.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace brine::autoplaytest {
namespace {
using autoplay::Screen;
using autoplay::ScreenReader;

// Members are built in this order: the UI system takes the engine, and the canvas is made once
// both exist.
struct Stage {
  bc::Engine engine;
  bc::UiSystem ui{engine};
  bc::GameObject* canvas = ui::canvas("ObjectiveCanvas");
  void frame() { engine.tick(1.0f / 60.0f); }
};

// Sets a value, lets a frame place the handle, then reads the value back from the handle; the
// cases cover both ends of the range and three directions.
TEST(ScreenReader, ReadsASliderFromWhereItsHandleIsDrawn) {
  struct Case {
    bc::SliderDirection direction;
    float value;
  };
  for (const Case& c : {Case{bc::SliderDirection::BottomToTop, 0.0f}, Case{bc::SliderDirection::BottomToTop, 0.3f},
                        Case{bc::SliderDirection::BottomToTop, 1.0f}, Case{bc::SliderDirection::LeftToRight, 0.75f},
                        Case{bc::SliderDirection::TopToBottom, 0.6f}}) {
    Stage stage;
    bc::Slider* slider = ui::slider(stage.canvas, "reel", {0.5f, 0.5f}, {0, 0}, {300, 300}, c.direction);
    slider->setValue(c.value);
    stage.frame();
    ScreenReader reader;
    reader.look();
    const std::optional<float> read = ScreenReader::handleReading(*slider);
    ASSERT_TRUE(read.has_value());
    EXPECT_NEAR(*read, c.value, 0.01f) << "direction " << static_cast<int>(c.direction);
  }
}

TEST(ScreenReader, AButtonUnderAPanelCannotBePressed) {
  Stage stage;
  ui::button(stage.canvas, "continueButton", "CONTINUE", {0.5f, 0.5f}, {0, 0}, {200, 80});
  // Made after the button on the same canvas, so it lies on top; being half transparent does not
  // let the press through.
  bc::GameObject* cover = &ui::panel(stage.canvas, "Cover", {0, 0, 0, 0.5f})->gameObject();
  stage.frame();
  ScreenReader reader;
  reader.look();
  EXPECT_EQ(reader.screen(), Screen::Objective);
  glm::vec2 at;
  EXPECT_EQ(reader.pressable("continueButton", at), nullptr);
  cover->setActive(false);
  // The reader must look again after a new frame, or it would still judge by the covered button.
  stage.frame();
  reader.look();
  EXPECT_NE(reader.pressable("continueButton", at), nullptr);
  // The button sits at the canvas's centre without an offset, so its x is half of a 1280 wide
  // screen.
  EXPECT_NEAR(at.x, 640.0f, 1.0f);
}

TEST(ScreenReader, FindsTheFirstNumberOfALabel) {
  struct Case {
    const char* text;
    std::optional<int> number;
  };
  // Digits may follow letters, reading stops at the colon so "02:30MIN " gives 2, and a text
  // without digits gives no number rather than 0.
  for (const Case& c : {Case{"150 COINS", 150}, Case{"LEVEL12", 12}, Case{"FREE", std::nullopt}, Case{"", std::nullopt},
                        Case{"02:30MIN ", 2}})
    EXPECT_EQ(ScreenReader::firstNumber(c.text), c.number) << c.text;
}

}  // namespace
}  // namespace brine::autoplaytest
