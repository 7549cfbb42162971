#pragma once
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"

// A manager component on the persistent node "InitGame": on first use the node is
// found, or made and kept across scene loads, and the component taken from it or
// added to it.
template <class T>
class DDOLSingleton : public eng::Component {
public:
    static T& Instance() {
        if (T* live = instance_.get()) return *live;
        eng::Node* host = eng::Node::FindGlobal("InitGame");
        if (!host) {
            host = eng::Node::Create("InitGame");
            eng::SceneManager::DontDestroyOnLoad(host);
        }
        T* t = host->GetComponent<T>();
        if (!t) t = host->AddComponent<T>();
        instance_ = eng::Ref<T>(t);
        return *t;
    }

private:
    static inline eng::Ref<T> instance_;
};
