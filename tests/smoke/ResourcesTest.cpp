/*
 * Checks that reading an asset that does not exist fails with an error quoting the requested path,
 * and that paths leading outside the asset folder are refused.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

TEST(Resources, MissingResourceNamesItsPath) {
    try {
        engine::Resources::ReadBytes("no/such/file");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/file"), std::string::npos);
    }
}

TEST(Resources, PathsCannotLeaveTheAssetFolder) {
    EXPECT_THROW(engine::Resources::PathOf("../secret"), std::runtime_error);
    EXPECT_THROW(engine::Resources::PathOf("/etc/passwd"), std::runtime_error);
}
