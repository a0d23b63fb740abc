#pragma once
// Text and pictures need a GUI application; the offscreen platform needs no display.

#include <QGuiApplication>
#include <memory>

namespace quill::cli {

class TOffscreenApp {
 public:
  TOffscreenApp() {
    if (QGuiApplication::instance() == nullptr)
      app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

 private:
  int argc_ = 3;
  char name_[13] = "quillvue-cli";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace quill::cli
