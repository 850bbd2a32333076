// A substitute host in a private temporary folder, with the test build's modules.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "panelhost/host.h"

namespace panelhost::testing {

// Gives each test its own host and folder; the working directory belongs to the whole process, so
// SetUp saves it and TearDown restores it.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = make_temp_dir("panelhost-test");
        ASSERT_FALSE(root_.empty());
        std::filesystem::create_directories(root_ + "/work");
        start_ = current_dir();
        ASSERT_TRUE(change_dir(root_ + "/work"));
        host_ = std::make_unique<PanelHost>(COCKPIT_MODULE_DIR, root_);
    }

    void TearDown() override
    {
        // The host goes first, while its folder still exists; then the directory is left, since
        // Windows won't remove a current one.
        host_.reset();
        change_dir(start_);
        remove_tree(root_);
    }

    void load(std::vector<std::string> names)
    {
        std::string error;
        // A failure ends only this helper; the calling test runs on.
        ASSERT_TRUE(host_->load(names, error)) << error;
    }

    int32_t var(const std::string& name)
    {
        int32_t* v = host_->named_variable(name);
        EXPECT_NE(v, nullptr) << name;
        // A missing variable fails the test without a null dereference.
        return v ? *v : INT32_MIN;
    }

    std::unique_ptr<PanelHost> host_;
    std::string root_;
    std::string start_;
};

}  // namespace panelhost::testing
