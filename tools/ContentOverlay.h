// The second revision of a content tree: the tree with its "update/" folder laid over it, file by file
// (a file of update/ replaces or adds the file at the same place; what update/ lacks stays). Built in a
// temporary folder that is removed with the object. The start-up configuration and the build scenes ship
// with the application, so an update/ holding config2.json or scenes/ is refused.
#pragma once

#include <filesystem>

#include "base/Result.h"

namespace tools {

class ContentOverlay {
 public:
  static constexpr const char* kUpdateFolder = "update";

  static base::Result<ContentOverlay> Make(const std::filesystem::path& content);
  ContentOverlay(ContentOverlay&& other) noexcept;
  ContentOverlay& operator=(ContentOverlay&&) = delete;
  ~ContentOverlay();

  const std::filesystem::path& Path() const { return folder_; }

 private:
  explicit ContentOverlay(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::filesystem::path folder_;
};

}  // namespace tools
