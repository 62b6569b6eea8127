#include "platform/core/scene_loader.hpp"

#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/asset_path.hpp"
#include "platform/core/component.hpp"
#include "platform/core/json_file_cache.hpp"
#include "platform/core/json_text.hpp"
#include "platform/core/load_context.hpp"
#include "platform/core/register.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/text_file.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace fs = std::filesystem;

std::string LoadError::message() const {
  std::string m = file;
  if (!object.empty()) m += ": object " + object;
  if (!component.empty()) m += ", component " + component;
  if (!field.empty()) m += ", field " + field;
  return m + ": " + problem;
}

namespace {

struct Failure {
  LoadError error;
};

// Puts a value back as it was when the scope ends, however it ends.
template <class T>
struct Restore {
  explicit Restore(T& place) : place(place), saved(place) {}
  ~Restore() { place = saved; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  T& place;
  const T saved;
};

// The editor's schema a file names; the loader passes over it.
constexpr const char* kSchemaKey = "$schema";
// A comment: "//": "text" may stand in a scene, an object, a component or an override entry.
constexpr const char* kCommentKey = "//";

// What a component entry may name besides the fields: its type and whether it is enabled.
std::vector<std::string> field_names(const TypeInfo& type) {
  std::vector<std::string> names{"type", "enabled"};
  for (const FieldInfo& f : type.fields) names.push_back(f.name);
  return names;
}

// "; did you mean \"machines/ship\"?" for a prefab file that does not exist, from the prefabs
// there are (looked for only when one is missing).
std::string nearest_prefab(const fs::path& missing) {
  const fs::path folder = missing.parent_path();
  fs::path root = folder;  // the prefabs folder: the nearest parent called "prefabs"
  while (!root.empty() && root.filename() != "prefabs" && root != root.parent_path()) root = root.parent_path();
  if (root.filename() != "prefabs") return {};
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(fs::relative(it->path(), root).replace_extension().string());
  std::sort(names.begin(), names.end());
  return did_you_mean(fs::relative(missing, root).replace_extension().string(), names);
}

class SceneReader {
 public:
  SceneReader(World& world, std::string asset_dir) : world_(world) { ctx_.asset_dir = std::move(asset_dir); }

  // Checking: every problem is collected and reading goes on past it (a broken component, object
  // or reference is left out), instead of stopping at the first.
  void collect_problems() { collecting_ = true; }
  std::vector<LoadError>& problems() { return problems_; }

  // A prefab file on its own. Paths from the top of the scene are left unresolved: they name the
  // scene the prefab is placed in.
  LoadedRoots read_prefab_file(const std::string& file) {
    ctx_.file = file;
    LoadedRoots roots;
    GameObject*& root_cell = prefab_roots_.emplace_back(nullptr);
    ctx_.scope = {nullptr, &root_cell, &path_index_, &root_pointers_};
    ctx_.scope.scene_unknown = true;
    recover([&] {
      roots.push_back(read_prefab_root(file, ""));
      root_cell = roots.back().get();
    });
    run_fixups();
    return roots;
  }

  LoadedRoots read_scene(const json& scene, const std::string& file) {
    ctx_.file = file;
    if (!scene.is_object()) fail("", "", "", "a scene file holds an object {\"objects\": [...]}");
    for (auto it = scene.begin(); it != scene.end(); ++it)
      if (it.key() != "objects" && it.key() != "name" && it.key() != kSchemaKey && it.key() != kCommentKey)
        recover_fail("", "", "",
                     "unknown key \"" + it.key() + "\"" + did_you_mean(it.key(), {"objects", "name", kSchemaKey}));
    static const json no_objects = json::array();
    const json& objects =
        scene.contains("objects") ? scene["objects"] : no_objects;  // by reference: no copy of the document
    if (!objects.is_array()) fail("", "", "", "\"objects\" must be a list");
    LoadedRoots roots;
    ctx_.scope = {&root_pointers_, nullptr, &path_index_, &root_pointers_};
    for (size_t i = 0; i < objects.size(); ++i) {
      recover([&] {
        roots.push_back(read_object(objects[i], nullptr, ""));
        root_pointers_.push_back(roots.back().get());
      });
    }
    run_fixups();
    return roots;
  }

 private:
  [[noreturn]] void fail(const std::string& object, const std::string& component, const std::string& field,
                         const std::string& problem) {
    throw Failure{{ctx_.file, object, component, field, problem}};
  }
  // A problem after which reading can go on where it is: stops a load, only noted by a check.
  void recover_fail(const std::string& object, const std::string& component, const std::string& field,
                    const std::string& problem) {
    recover([&] { fail(object, component, field, problem); });
  }
  // Runs `read`; when checking, a failure inside it is noted and reading goes on after it.
  template <class F>
  void recover(F&& read) {
    if (!collecting_) return read();
    try {
      read();
    } catch (Failure& f) {
      problems_.push_back(std::move(f.error));
    }
  }

  static std::string child_path(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  // `file_root`: the entry is a prefab file's root, which may name its schema.
  std::unique_ptr<GameObject> read_object(const json& entry, GameObject* parent, const std::string& parent_path,
                                          bool file_root = false) {
    if (!entry.is_object())
      fail(parent_path, "", "", "an object entry must be {...}, found " + detail::describe_json(entry));
    if (entry.contains("name") && !entry["name"].is_string())
      fail(child_path(parent_path, "?"), "", "name", detail::expected("a string", entry["name"]));
    const std::string name = entry.value("name", "");
    const std::string path = child_path(parent_path, name.empty() ? "?" : name);
    const Restore depth_back(object_depth_);
    if (++object_depth_ > kMaxObjectDepth)
      fail(path, "", "", "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep (counting prefabs)");
    static const std::vector<std::string> known = {"name",     "tag",       "active",     "position",
                                                   "rotation", "scale",     "components", "children",
                                                   "prefab",   "overrides", "keep",       kCommentKey};
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (std::find(known.begin(), known.end(), it.key()) == known.end() && !(file_root && it.key() == kSchemaKey))
        recover_fail(path, "", "", "unknown key \"" + it.key() + "\"" + did_you_mean(it.key(), known));

    std::unique_ptr<GameObject> obj;
    if (entry.contains("prefab")) {
      obj = read_prefab(entry["prefab"], path);
      if (!name.empty()) obj->name = name;
    } else {
      if (name.empty()) fail(path, "", "", "an object needs a \"name\"");
      obj = std::make_unique<GameObject>(world_, name);
    }
    read_header(entry, *obj, path, parent != nullptr);
    if (entry.contains("components")) recover([&] { read_components(entry["components"], *obj, path); });
    if (entry.contains("children")) {
      const json& children = entry["children"];
      if (!children.is_array()) recover_fail(path, "", "", "\"children\" must be a list");
      else
        for (const json& c : children) recover([&] { obj->adopt(read_object(c, obj.get(), path)); });
    }
    if (entry.contains("overrides")) recover([&] { read_overrides(entry["overrides"], *obj, path); });
    return obj;
  }

  void read_header(const json& entry, GameObject& obj, const std::string& path, bool is_child) {
    recover([&] { read_settings(entry, obj, path, is_child); });
  }

  void read_settings(const json& entry, GameObject& obj, const std::string& path, bool is_child) {
    auto vec = [&](const char* key, vec3& out) {
      std::string e = read_value(entry[key], out, ctx_, false);
      if (!e.empty()) fail(path, "", key, e);
    };
    if (entry.contains("tag")) {
      if (!entry["tag"].is_string()) fail(path, "", "tag", "expected a string");
      obj.tag = entry["tag"].get<std::string>();
    }
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean()) fail(path, "", "active", "expected true or false");
      obj.set_active(entry["active"].get<bool>());
    }
    if (entry.contains("keep")) {
      if (!entry["keep"].is_boolean()) fail(path, "", "keep", "expected true or false");
      if (is_child) fail(path, "", "keep", "only objects at the top of a scene can be kept across loads");
      if (entry["keep"].get<bool>()) obj.keep_across_loads();
    }
    if (entry.contains("position")) {
      vec3 p;
      vec("position", p);
      obj.transform().set_local_position(p);
    }
    if (entry.contains("rotation")) {
      vec3 r;
      vec("rotation", r);
      obj.transform().set_local_euler(r);
    }
    if (entry.contains("scale")) {
      if (float uniform = 0; entry["scale"].is_number()) {
        if (auto e = read_value(entry["scale"], uniform, ctx_, false); !e.empty()) fail(path, "", "scale", e);
        obj.transform().set_local_scale(vec3(uniform));
      } else {
        vec3 s;
        vec("scale", s);
        obj.transform().set_local_scale(s);
      }
    }
  }

  void read_components(const json& list, GameObject& obj, const std::string& path) {
    if (!list.is_array()) fail(path, "", "", "\"components\" must be a list");
    for (const json& c : list) recover([&] { read_component(c, obj, path); });
  }

  void read_component(const json& c, GameObject& obj, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      fail(path, "", "", "a component entry needs a \"type\" name");
    const std::string type_name = c["type"].get<std::string>();
    const TypeInfo* type = Registry::find(type_name);
    if (!type) fail(path, type_name, "", "unknown component type" + did_you_mean(type_name, Registry::names()));
    auto component = type->create();
    read_fields(c, *component, *type, path, true);
    obj.attach(std::move(component));
  }

  // Reads the fields of one component entry; `fresh` adds the required-reference check for
  // fields the entry leaves out (overrides change only what they name).
  void read_fields(const json& entry, Component& component, const TypeInfo& type, const std::string& path, bool fresh) {
    ctx_.object_path = path;
    ctx_.component = type.name;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "type" || it.key() == kCommentKey) continue;
      if (it.key() == "enabled") {
        if (!it.value().is_boolean()) fail(path, type.name, "enabled", "expected true or false");
        component.set_enabled(it.value().get<bool>());
        continue;
      }
      const FieldInfo* field = type.field(it.key());
      if (!field) {
        recover_fail(path, type.name, it.key(), "unknown field" + did_you_mean(it.key(), field_names(type)));
        continue;
      }
      ctx_.field = field->name;
      ctx_.slot = {&component, field};
      if (!fresh) ctx_.forget_fixups(ctx_.slot);
      if (std::string e = field->read(component, it.value(), ctx_, *field); !e.empty())
        recover_fail(path, type.name, ctx_.field, e);
    }
    ctx_.slot = {};
    if (fresh) {
      for (const FieldInfo& f : type.fields)
        if (f.required && !entry.contains(f.name))
          recover_fail(path, type.name, f.name, "required reference is not set");
    }
    if (type.validate) pending_validations_.push_back({&component, &type, path});
  }

  std::unique_ptr<GameObject> read_prefab(const json& value, const std::string& path) {
    if (!value.is_string()) fail(path, "", "prefab", "expected a prefab name");
    const std::string name = value.get<std::string>();
    if (std::string problem = asset_path_problem(name); !problem.empty()) fail(path, "", "prefab", "prefab " + problem);
    const fs::path file = fs::path(ctx_.asset_dir) / "prefabs" / (name + ".json");
    const Restore depth_back(prefab_depth_);
    if (++prefab_depth_ > 16) fail(path, "", "prefab", "prefabs nest too deeply (does " + name + " contain itself?)");
    // The prefab's own paths are relative to its root and its errors name its file (also when
    // reading it fails and a check goes on after it).
    const Restore file_back(ctx_.file);
    const Restore scope_back(ctx_.scope);
    const PathScope& saved_scope = scope_back.saved;
    GameObject*& root_cell = prefab_roots_.emplace_back(nullptr);  // known once the root exists
    ctx_.scope = {nullptr, &root_cell, &path_index_, &root_pointers_, saved_scope.scene_unknown};
    std::unique_ptr<GameObject> root = read_prefab_root(file.string(), path);
    root_cell = root.get();
    return root;
  }

  // Reads the prefab file `file` (instanced at `path`, "" for none) in the current scope.
  std::unique_ptr<GameObject> read_prefab_root(const std::string& file, const std::string& path) {
    const json& doc = prefab_document(file, path);
    ctx_.file = file;
    return read_object(doc, nullptr, "", true);
  }

  // A prefab file is read once per load, however many instances it has, and parsed only when its
  // text differs from an earlier load's.
  const json& prefab_document(const std::string& file, const std::string& path) {
    if (const auto cached = prefab_documents_.find(file); cached != prefab_documents_.end()) return *cached->second;
    JsonFile read = read_json_file_cached(file);
    if (!read.readable) fail(path, "", "prefab", "no prefab file " + file + nearest_prefab(file));
    if (!read.doc) fail(path, "", "prefab", "prefab file " + file + " is not valid JSON: " + read.error);
    return *prefab_documents_.emplace(file, std::move(read.doc)).first->second;
  }

  void read_overrides(const json& overrides, GameObject& instance, const std::string& path) {
    if (!overrides.is_object()) fail(path, "", "overrides", "expected {\"child/path\": {...}}");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) recover([&] { read_override(it, instance, path); });
  }

  void read_override(json::const_iterator it, GameObject& instance, const std::string& path) {
    std::string error;
    const std::optional<ObjectPath> key = parse_object_path(it.key(), error);
    if (!key) fail(path, "", "overrides", error);
    GameObject* const instance_ptr = &instance;
    PathScope scope{nullptr, &instance_ptr};
    GameObject* target = LoadContext::resolve(scope, *key, error);
    if (!target) fail(path, "", "overrides", error);
    const std::string target_path = path + (it.key() == "." ? "" : "/" + it.key());
    if (!it.value().is_object()) fail(target_path, "", "", "an override must be {...}");
    const json& settings = it.value();  // object settings are read from it in place: no copy of deep values
    for (auto f = settings.begin(); f != settings.end(); ++f) {
      if (f.key() == kCommentKey) continue;
      if (f.key() == "components") {  // components the instance adds to an object inside the prefab
        read_components(f.value(), *target, target_path);
        continue;
      }
      if (const TypeInfo* type = Registry::find(f.key())) {
        Component* component = nullptr;
        for (auto& c : target->components())
          if (c->type() == type) component = c.get();
        if (!component) fail(target_path, f.key(), "", "the prefab has no such component here");
        if (!f.value().is_object()) fail(target_path, f.key(), "", "component overrides must be {\"field\": value}");
        read_fields(f.value(), *component, *type, target_path, false);
      } else {
        static const std::vector<std::string> allowed = {"name", "tag", "active", "position", "rotation", "scale"};
        if (std::find(allowed.begin(), allowed.end(), f.key()) == allowed.end()) {
          std::vector<std::string> known = Registry::names();
          known.insert(known.end(), allowed.begin(), allowed.end());
          known.push_back("components");
          fail(target_path, "", f.key(),
               "not an object setting nor a known component type" + did_you_mean(f.key(), known));
        }
      }
    }
    if (settings.contains("name")) {
      if (!settings["name"].is_string()) fail(target_path, "", "name", detail::expected("a string", settings["name"]));
      target->name = settings["name"].get<std::string>();
    }
    read_header(settings, *target, target_path, true);
  }

  void run_fixups() {
    for (auto& f : ctx_.fixups) {
      if (std::string e = f.run(); !e.empty()) {
        ctx_.file = f.file;
        recover_fail(f.object_path, f.component, f.field, e);
      }
    }
    for (auto& v : pending_validations_) {
      if (std::string e = v.type->validate(*v.component); !e.empty()) recover_fail(v.path, v.type->name, "", e);
    }
  }

  struct Validation {
    Component* component;
    const TypeInfo* type;
    std::string path;
  };
  World& world_;
  LoadContext ctx_;
  std::vector<GameObject*> root_pointers_;
  PathIndex path_index_;                  // for the references, resolved once every object exists
  std::deque<GameObject*> prefab_roots_;  // stable cells the prefabs' reference paths start from
  // Parsed prefab files by path; nodes do not move, so instances read them in place.
  std::unordered_map<std::string, std::shared_ptr<const json>> prefab_documents_;
  std::vector<Validation> pending_validations_;
  int prefab_depth_ = 0;
  bool collecting_ = false;
  std::vector<LoadError> problems_;
  // Objects nest this deep at most, counting into prefabs: each level takes a few of the reader's
  // stack frames, and no scene comes near it.
  static constexpr int kMaxObjectDepth = 64;
  int object_depth_ = 0;
};

}  // namespace

std::variant<LoadedRoots, LoadError> load_scene_json(World& world, const json& scene, const std::string& file_label,
                                                     const std::string& asset_dir) {
  SceneReader reader(world, asset_dir);
  try {
    return reader.read_scene(scene, file_label);
  } catch (Failure& f) {
    return f.error;
  }
}

std::variant<LoadedRoots, LoadError> load_scene_file(World& world, const std::string& path,
                                                     const std::string& asset_dir) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return LoadError{path, "", "", "", "cannot open the scene file"};
  std::string error;
  const std::optional<json> doc = parse_json_text(*text, error);
  if (!doc) return LoadError{path, "", "", "", "not valid JSON: " + error};
  return load_scene_json(world, *doc, path, asset_dir);
}

std::vector<LoadError> check_scene_file(const std::string& path, const std::string& asset_dir) {
  const std::optional<std::string> text = read_text_file(path);
  if (!text) return {LoadError{path, "", "", "", "cannot open the file"}};
  std::string error;
  const std::optional<json> doc = parse_json_text(*text, error);
  if (!doc) return {LoadError{path, "", "", "", "not valid JSON: " + error}};
  World world;
  SceneReader reader(world, asset_dir);
  reader.collect_problems();
  try {
    const bool prefab = doc->is_object() && !doc->contains("objects") &&
                        (doc->contains("name") || doc->contains("components") || doc->contains("children"));
    if (prefab) reader.read_prefab_file(path);
    else reader.read_scene(*doc, path);
  } catch (Failure& f) {
    reader.problems().push_back(f.error);
  }
  // A prefab placed many times repeats its problems: each is listed once.
  std::vector<LoadError> unique;
  for (LoadError& e : reader.problems())
    if (std::none_of(unique.begin(), unique.end(), [&](const LoadError& u) { return u.message() == e.message(); }))
      unique.push_back(std::move(e));
  return unique;
}

}  // namespace cy
