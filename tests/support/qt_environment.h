#pragma once

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// One application for a whole test program, with private runtime, config
// and state folders so that Qt neither complains nor touches the user's
// settings. A program installs it once:
//   ::testing::AddGlobalTestEnvironment(new TestSupport::QtEnvironment("name"));
// `beforeApplication` runs once the folders are set and before the
// application exists (a GL view's surface format must be set by then);
// `afterApplication` right after it is made (the profile's names).
namespace TestSupport
{

class QtEnvironment : public ::testing::Environment
{
public:
    explicit QtEnvironment(std::string programName, std::function<void()> beforeApplication = {},
                           std::function<void()> afterApplication = {})
        : name_(std::move(programName)),
          beforeApplication_(std::move(beforeApplication)),
          afterApplication_(std::move(afterApplication))
    {
    }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "flarions_qt_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "config");
        fs::create_directory(dir_ / "state");
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        if (beforeApplication_)
            beforeApplication_();
        argv_[0] = name_.data();
        app_ = std::make_unique<QApplication>(argc_, argv_);
        if (afterApplication_)
            afterApplication_();
    }
    void TearDown() override
    {
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::string name_;
    std::function<void()> beforeApplication_;
    std::function<void()> afterApplication_;
    std::filesystem::path dir_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
};

} // namespace TestSupport
