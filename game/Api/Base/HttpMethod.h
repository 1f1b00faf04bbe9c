#pragma once

namespace Api::Base {

enum class HttpMethod { GET = 0, POST = 1 };

}  // namespace Api::Base
