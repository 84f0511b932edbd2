#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/NetCallback.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// One cell of the avatar window's head or frame grid; its id is its position among its siblings. A press on
// a locked cell (as the kind decides) only explains which ladder grade unlocks it; on the chosen cell it does
// nothing; otherwise the choice goes to the server behind `Waiting`. Only a reply code "200" makes it the
// player's choice and announces it; another code shows the translated message with "Continue", a transport
// failure offers "Retry" and "Cancel", and either way the choice stays as it was.
//
// Lifecycle: Awake finds "select" and "lock" and binds the cell's own button; the first frame fills (reads
// the choice and the unlock list once). Main thread.
class ChoiceCell : public engine::Component {
public:
    int Id() const { return id; }
    bool Locked() const;

    void Awake() override;
    void Start() override;

    void OnClickSelf();

protected:
    // The translated `term` with its "%%" replaced by the translated name of ladder grade `grade`.
    static std::string GradeText(const std::string& term, int grade);
    // Shows the selection mark exactly when `chosen` is this cell's id.
    void MarkChosen(int chosen);
    int id = 0;

private:
    virtual const char* KindName() const = 0;         // "HEAD", "Frame": the choice's log line
    virtual bool Unlocked() const = 0;                // in the unlock list
    virtual bool RefusedByLock() const = 0;           // the lock mark stops a press
    virtual std::string LockText() const = 0;         // translated, grade named
    virtual int Chosen() const = 0;                   // the player's current choice
    virtual void Upload(NetCallback callback) = 0;    // the server request with this id
    virtual void Accept() = 0;                        // store the choice and announce it
    virtual void Fill() {}                            // more of the first frame

    void OnUpload(const NetResponse& data);

    engine::Handle<engine::GameObject> selectObj;
    engine::Handle<engine::GameObject> lockObj;
};

}  // namespace game
