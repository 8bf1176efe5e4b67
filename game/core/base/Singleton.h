#pragma once
// Base of every manager: one instance per type, reached through Instance(). The instance is the component placed
// in the scene, or, when none is, a bare one on an object of its own made on first use. Base is the component
// class the manager extends (a flow manager's face to the features).
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#if defined(__GNUG__) || defined(__clang__)
#include <cxxabi.h>
#endif

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Korvane::Tessalon {

template <class T, class Base = engine::Component>
class Singleton : public engine::Cloneable<T, Base> {
public:
    // The one instance of T; null once T is shutting down (callers that can run during quit must check).
    static T* Instance() {
        if (m_ShuttingDown) return nullptr;
        std::lock_guard lock(m_Lock);
        if (!m_Instance) {
            m_Instance = engine::Scene::Active().FindObjectOfType<T>();
            if (!m_Instance) {
                engine::SceneObject* obj = engine::SceneObject::Create(ObjectName());
                obj->DontDestroyOnLoad();
                // Awake runs inside AddComponent; if it reaches Instance() the lookup above finds this component.
                T* created = obj->AddComponent<T>();
                m_Instance = created;
            }
        }
        return m_Instance.get();
    }

    // "Korvane.Tessalon.Deroulement (Singleton)": the full type name, dotted as the logs write namespaces.
    static std::string ObjectName() { return TypeName() + " (Singleton)"; }

    static std::string TypeName() {
        const char* raw = typeid(T).name();
        std::string name = raw;
#if defined(__GNUG__) || defined(__clang__)
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                         std::free);
        if (status == 0 && demangled) name = demangled.get();
#endif
        for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
            name.replace(at, 2, ".");
        return name;
    }

    // A derived class that overrides one of these without calling the base leaves the flag to the other one.
    void OnDestroy() override {
        // A stray second component of T going away must not shut the real instance down.
        if (!m_Instance || m_Instance.get() == static_cast<T*>(this)) m_ShuttingDown = true;
    }
    void OnApplicationQuit() override { m_ShuttingDown = true; }

    // Test-only: forget the instance and the shutting-down flag so the next test starts clean.
    static void ResetForTests() {
        std::lock_guard lock(m_Lock);
        m_ShuttingDown = false;
        m_Instance.reset();
    }

protected:
    static inline bool m_ShuttingDown = false;
    static inline std::recursive_mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Korvane::Tessalon
