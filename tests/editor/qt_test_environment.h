#pragma once

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <system_error>

namespace EditorTest
{

// The Qt application of a test program, its settings and runtime files in a
// temporary folder of this run only. `beforeApplication` runs first (the GL
// view's surface format must be set before the application exists).
// Installed by each GUI test program's main translation unit.
class QtEnvironment : public ::testing::Environment
{
public:
    explicit QtEnvironment(std::function<void()> beforeApplication = {})
        : beforeApplication_(std::move(beforeApplication))
    {
    }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "flarions_editor_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "config");
        fs::create_directory(dir_ / "state");
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        if (beforeApplication_)
            beforeApplication_();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override
    {
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::function<void()> beforeApplication_;
    std::filesystem::path dir_;
    int argc_ = 1;
    char name_[16] = "editor_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace EditorTest
