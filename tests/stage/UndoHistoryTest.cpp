// The undo history on its own: its cap, its order, its events and its descriptions, and the
// three general-purpose commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "stage/ObjectsTransform.h"
#include "stage/Operations.h"
#include "stage/UndoButton.h"

namespace sw {
namespace {

// Counts calls instead of doing work, so a test can tell an undo, which raises `executed`, from a
// release by the history, which raises `dropped`.
struct Recording : ICommand {
    explicit Recording(int id_) : id(id_) {}
    int id;
    int executed = 0;
    int dropped = 0;
    void Execute() override { ++executed; }
    void DestroyCommand() override { ++dropped; }
    std::string CommandDescription() override { return "cmd" + std::to_string(id); }
};

class UndoHistory : public ::testing::Test {
  protected:
    // The history is static and outlives a test, so commands left by one test would shift the
    // counts and positions checked in the next. The log is emptied because tests read its last
    // line.
    void SetUp() override {
        Operations::commands.clear();
        Log::Clear();
    }
    // Runs before the fixture's members are destroyed, so commands that refer to scene objects are
    // let go while the engine in `h` still exists.
    void TearDown() override { Operations::commands.clear(); }
    test::Harness h;
};

TEST_F(UndoHistory, KeepsTheNewest25AndReleasesOnlyTheDroppedOnes) {
    std::vector<std::shared_ptr<Recording>> all;
    // With a cap of 25, registering ids 0 to 26 pushes out ids 0 and 1, which leaves id 2 at the
    // front and id 26 at the back.
    for (int i = 0; i < 27; ++i) {
        all.push_back(std::make_shared<Recording>(i));
        Operations::RegisterUndo(all.back());
    }
    ASSERT_EQ(Operations::commandsNum(), 25);
    EXPECT_EQ(Operations::commands.front().get(), all[2].get());
    EXPECT_EQ(Operations::commands.back().get(), all[26].get());
    // `all` shares ownership of the commands, so the counters of the two dropped ones can still be
    // read. Falling off the end must release a command without undoing it.
    for (int i = 0; i < 27; ++i) {
        EXPECT_EQ(all[i]->dropped, i < 2 ? 1 : 0) << i;
        EXPECT_EQ(all[i]->executed, 0) << i;
    }
}

TEST_F(UndoHistory, UndoRunsTheNewestLogsTheCountAndIsHarmlessWhenEmpty) {
    auto a = std::make_shared<Recording>(1), b = std::make_shared<Recording>(2);
    Operations::RegisterUndo(a);
    Operations::RegisterUndo(b);
    std::vector<ICommand*> removed;
    // The handler captures the local `removed` by reference while the event is static, so it has
    // to be taken off again before the test returns.
    int handle = Operations::onRemoveCommand.Add([&](ICommand* c) { removed.push_back(c); });

    Operations::Undo();
    EXPECT_EQ(b->executed, 1);
    EXPECT_EQ(a->executed, 0);
    // The logged number is the count before the command is taken away: "2" with both present, then
    // "1", then "0" for the undo that finds nothing.
    EXPECT_EQ(Log::Lines().back(), "2");
    Operations::Undo();
    EXPECT_EQ(a->executed, 1);
    EXPECT_EQ(Log::Lines().back(), "1");
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0], b.get());
    EXPECT_EQ(removed[1], a.get());

    // An undo on an empty history still logs, but raises no removal event, so `removed` stays at
    // two entries.
    Operations::Undo();
    EXPECT_EQ(Log::Lines().back(), "0");
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(Operations::commandsNum(), 0);
    Operations::onRemoveCommand.Remove(handle);
}

TEST_F(UndoHistory, SubscribersHearRegistrationsUntilTheyLeave) {
    int heard = 0;
    int handle = Operations::onRegisterCommand.Add([&](ICommand*) { ++heard; });
    Operations::RegisterUndo(std::make_shared<Recording>(1));
    Operations::onRegisterCommand.Remove(handle);
    // Registered after the handler has left, so a count of 2 here would mean that Remove did not
    // take effect.
    Operations::RegisterUndo(std::make_shared<Recording>(2));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Operations::onRegisterCommand.HasSubscribers());
}

TEST_F(UndoHistory, DescriptionsNumberTheStepsOldestFirst) {
    EXPECT_EQ(Operations::GetCommandsDescription(), "操作数为0");
    GameObject* a = GameObject::Create("Crane");
    GameObject* b = GameObject::Create("Pier");
    // The commands are registered but not executed, so the text depends on the command type and
    // the object's name. Numbering starts at 0 with the oldest, and each step ends in a carriage
    // return and line feed.
    Operations::RegisterUndo(std::make_shared<CreateObjectCommand>(a));
    Operations::RegisterUndo(std::make_shared<DestroyObjectCommand>(b));
    Operations::RegisterUndo(std::make_shared<GameObjectCommand>(a));
    EXPECT_EQ(Operations::GetCommandsDescription(),
              "第0步： 创建了物体 Crane\r\n"
              "第1步： 消除了物体 Pier\r\n"
              "第2步： 记录物体 Crane 的状态\r\n");
}

TEST_F(UndoHistory, CreateAndDestroyCommandsActOnTheirObjectAndSkipAGoneOne) {
    GameObject* made = GameObject::Create("Made");
    GameObject* hidden = GameObject::Create("Hidden");
    // An inactive object plays the part of a deleted one: the command for a deletion keeps its
    // object hidden, so that undoing can simply switch it on again.
    hidden->SetActive(false);
    CreateObjectCommand create(made);
    DestroyObjectCommand restore(hidden);
    create.Execute();
    restore.Execute();
    h.Frames(1);
    EXPECT_FALSE(create.receiver);
    ASSERT_TRUE(restore.receiver);
    EXPECT_TRUE(hidden->ActiveSelf());
    // The receiver is gone now: undoing again changes nothing and the text still reads.
    create.Execute();
    // The object no longer exists here, so the name in the text has to come from the command
    // itself and not from the receiver.
    EXPECT_EQ(create.CommandDescription(), "创建了物体 Made");

    // Releasing the command for a deletion gives up the chance to undo it, so the object it kept
    // is now really destroyed.
    restore.DestroyCommand();
    h.Frames(1);
    EXPECT_FALSE(restore.receiver);
}

// A component that lists its values for object snapshots.
class Crane : public Component, public SnapshotProperties<Crane> {
  public:
    float reach = 2;
    std::string label = "north";
    // Pairs each name with a member pointer. A snapshot saves and restores the fields listed here;
    // a field left out would not come back.
    std::vector<PropertyInfo> PublicProperties() const override {
        return {SnapshotField("reach", &Crane::reach), SnapshotField("label", &Crane::label)};
    }
};
// Lists no values, which makes it the counterpart to Crane in the test of removed components.
class Plain : public Component {};

TEST_F(UndoHistory, ObjectSnapshotRestoresTransformAndListedValues) {
    GameObject* go = GameObject::Create("Crane");
    go->transform.SetLocalPosition({1, 2, 0});
    auto* crane = go->AddComponent<Crane>();
    GameObjectCommand snapshot(go);
    // One entry for one added component: the transform is restored too, but is not counted in this
    // list.
    ASSERT_EQ(snapshot.allComponents.size(), 1u);
    EXPECT_EQ(snapshot.allComponents[0].second.typeName, "Crane");

    go->transform.SetLocalPosition({5, 5, 0});
    // The scale was not set before the snapshot, so the restored value is the default of (1, 1,
    // 1).
    go->transform.SetLocalScale({2, 2, 2});
    crane->reach = 9;
    crane->label = "south";
    snapshot.Execute();
    EXPECT_EQ(go->transform.LocalPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(go->transform.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(crane->reach, 2);
    EXPECT_EQ(crane->label, "north");
}

TEST_F(UndoHistory, ObjectSnapshotMarksAddedComponentsAndBringsBackRemovedOnes) {
    GameObject* go = GameObject::Create("Crane");
    auto* crane = go->AddComponent<Crane>();
    crane->reach = 7;
    auto* plain = go->AddComponent<Plain>();
    GameObjectCommand snapshot(go);
    EXPECT_EQ(snapshot.allComponents.size(), 2u);

    // Removed at once, without waiting for a frame, so both are already gone when the snapshot
    // runs. `crane` must not be used after this, which is why the remade component is looked up
    // again below.
    Engine::Current()->DestroyImmediate(crane);
    Engine::Current()->DestroyImmediate(plain);
    go->AddComponent<Plain>();  // added since the snapshot
    snapshot.Execute();

    // A component added since the snapshot makes Execute leave the object at (10, 10, 10) as a
    // visible mark, rather than at its saved position.
    EXPECT_EQ(go->transform.LocalPosition(), Vec3(10, 10, 10));
    auto cranes = go->GetComponents<Crane>();
    ASSERT_EQ(cranes.size(), 1u);
    EXPECT_EQ(cranes[0]->reach, 7);
    // A type that lists nothing cannot be made again: only the one added since is there.
    EXPECT_EQ(go->GetComponents<Plain>().size(), 1u);
}

TEST_F(UndoHistory, EachDragGestureOfAMovableObjectIsOneUndoStep) {
    GameObject* go = GameObject::Create("Crate");
    auto* mover = go->AddComponent<ObjectsTransform>();
    // The first two moves belong to one gesture because StopMove comes after them; the third opens
    // a new one. That gives two commands and a position of (1 + 1, 3, 0).
    mover->Moving({1, 0, 0});
    mover->Moving({1, 0, 0});
    mover->StopMove();
    mover->Moving({0, 3, 0});
    EXPECT_EQ(Operations::commandsNum(), 2);
    EXPECT_EQ(go->transform.Position(), Vec3(2, 3, 0));

    // Takes back the second gesture alone, from (2, 3, 0) to (2, 0, 0). The next undo takes back
    // both moves of the first gesture together.
    Operations::Undo();
    EXPECT_EQ(go->transform.Position(), Vec3(2, 0, 0));
    Operations::Undo();
    EXPECT_EQ(go->transform.Position(), Vec3(0, 0, 0));
}

TEST_F(UndoHistory, UndoButtonIsPressableExactlyWhileTheHistoryHoldsACommand) {
    GameObject* go = GameObject::Create("Undo");
    auto* button = go->AddComponent<Button>();
    auto* undo = go->AddComponent<UndoButton>();
    h.Frames(1);
    EXPECT_FALSE(button->interactable);
    // No frame runs between this call and the check, so the button has to change during the
    // registration itself and not at the next update.
    Operations::RegisterUndo(std::make_shared<Recording>(1));
    EXPECT_TRUE(button->interactable);
    undo->Undo();
    EXPECT_FALSE(button->interactable);
    undo->Undo();  // nothing left: harmless
    EXPECT_EQ(Operations::commandsNum(), 0);
}

}  // namespace
}  // namespace sw
