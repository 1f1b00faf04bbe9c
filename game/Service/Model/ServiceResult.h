#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Service::Model {

// The outcome of a player operation; Msg is the text the screen shows when it failed.
template <class T = void>
struct ServiceResult {
    bool Success = false;
    std::optional<std::string> Msg;
    T Result{};

    static ServiceResult FailedResult(std::string msg) { return {false, std::move(msg), T{}}; }
    static ServiceResult SuccessResult() { return {true, std::nullopt, T{}}; }
    static ServiceResult SuccessResult(T result) { return {true, std::nullopt, std::move(result)}; }
};

// An operation with no product.
template <>
struct ServiceResult<void> {
    bool Success = false;
    std::optional<std::string> Msg;

    static ServiceResult FailedResult(std::string msg) { return {false, std::move(msg)}; }
    static ServiceResult SuccessResult() { return {true, std::nullopt}; }
};

}  // namespace Service::Model
