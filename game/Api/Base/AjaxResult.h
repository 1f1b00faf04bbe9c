#pragma once

#include <cstdint>
#include <string>

#include "Data/Model/RecordJson.h"

namespace Api::Base {

// A reply envelope of code, message and data; no request of the game uses it yet.
template <class T>
struct AjaxResult {
    std::int32_t Code = 0;
    std::string Msg;
    T Data{};
};

template <class J, class T>
void to_json(J& j, const AjaxResult<T>& r) {
    j = J::object();
    j["code"] = r.Code;
    j["msg"] = r.Msg;
    j["data"] = r.Data;
}

template <class J, class T>
void from_json(const J& j, AjaxResult<T>& r) {
    Data::Model::RecordJson::Read(j, "code", r.Code);
    Data::Model::RecordJson::Read(j, "msg", r.Msg);
    Data::Model::RecordJson::Read(j, "data", r.Data);
}

}  // namespace Api::Base
