// Object templates and text resources found by path.
//
// A template is a named builder: cloning it builds a fresh object tree with its authored values.
// Text resources are files under assets/: loadText("Files/level") reads assets/Files/level.json.
#pragma once

#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SceneObject;

class Template {
  public:
    using Builder = std::function<std::unique_ptr<SceneObject>()>;
    Template(std::string path, Builder builder) : m_path(std::move(path)), m_builder(std::move(builder)) {}

    const std::string& path() const { return m_path; }
    /// A fresh object tree, not yet in any scene.
    std::unique_ptr<SceneObject> build() const;

  private:
    std::string m_path;
    Builder m_builder;
};

class Resources {
  public:
    static void registerTemplate(std::string path, Template::Builder builder);
    /// The template at `path`, or nullptr (logged) when there is none.
    static const Template* loadTemplate(std::string_view path);
    static bool hasTemplate(std::string_view path);

    /// Clones a template into the active scene at a world pose, optionally under a parent.
    static SceneObject* instantiate(const Template& tmpl, Vec3 position = {}, Quat rotation = {},
                                    SceneObject* parent = nullptr);

    /// The text of assets/<path>.json, or nothing (logged) when it is missing.
    static std::optional<std::string> loadText(std::string_view path);
    static void setAssetsDir(const std::filesystem::path& dir);
    static const std::filesystem::path& assetsDir();
};

} // namespace platform
