#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Object.h"

namespace eng {

// Something loaded from the built-in resources by path (without extension).
class Asset : public Object {
  public:
    explicit Asset(std::string path) : path_(std::move(path)) {}
    // The resource path it was loaded from; its last part is the asset's name.
    const std::string& path() const { return path_; }
    std::string name() const { return path_.substr(path_.find_last_of('/') + 1); }

  private:
    std::string path_;
};

// An object tree description (a ".json" file): instantiate it with TemplateLoader. The tree
// is held out of line so that this header, seen by every component, needs no JSON parser.
class TemplateAsset final : public Asset {
  public:
    TemplateAsset(std::string path, nlohmann::json tree);
    ~TemplateAsset() override;
    const nlohmann::json& tree() const { return *tree_; }

  private:
    std::unique_ptr<const nlohmann::json> tree_;
};

// The whole text of a ".txt" file.
class TextAsset final : public Asset {
  public:
    TextAsset(std::string path, std::string text)
        : Asset(std::move(path)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// An image (a ".png" file), shared rather than copied; the renderer uploads it when drawn.
class ImageAsset final : public Asset {
  public:
    ImageAsset(std::string path, std::string file)
        : Asset(std::move(path)), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// Any other file (sounds): its location on disk.
class FileAsset final : public Asset {
  public:
    FileAsset(std::string path, std::string file)
        : Asset(std::move(path)), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

}  // namespace eng
