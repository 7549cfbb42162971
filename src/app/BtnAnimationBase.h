#pragma once
#include <functional>

#include "engine/Component.h"

namespace eng {
class Node;
class Sequence;
}  // namespace eng

enum class NewBtnType { NONE = 0, STATIC = 1 };

// The press, release and click behaviour of a button: added to a node with an
// eng::Button, it takes over the button's pointer callbacks. Kind NONE squashes
// on press and breathes once released; kind STATIC only answers quickly.
class BtnAnimationBase : public eng::Component {
public:
    // Adds the behaviour to a button node.
    static BtnAnimationBase* Add(eng::Node* button, NewBtnType kind, std::function<void()> onClick);
    // The squash a press plays on a button, as a sequence of 0.5 s.
    static eng::Sequence* PressBounce(eng::Node* button);

    void SetType(NewBtnType kind);

    std::function<void()> m_OnLongpress;  // fires when a press starts
    std::function<void()> action;         // the click
    bool isPointDown = false;       // held
    bool isPointDownCheck = false;  // a press is being handled, until its click settles
    bool isPointExit = false;
    float lastInvokeTime = 0;  // when the press started
    float UpBtnTime = 0;       // how fast the button settles back
    NewBtnType btnType = NewBtnType::NONE;

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    void OnPointerClick();

    void Awake() override;

private:
    void Breathe();
};
