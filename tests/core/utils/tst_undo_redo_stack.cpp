/*
 * Checks that undo and redo trade the caller's current state for the stored one, that a new change
 * clears the redo side, and that both sides together stay within one hundred snapshots.
 */
#include "core/utils/undo_redo_stack.h"

#include <QtTest>

class TestUndoRedoStack : public QObject {
    Q_OBJECT

private slots:
    void undoAndRedoMoveOneSnapshotAcross() {
        UndoRedoStack<int> stack;
        QVERIFY(!stack.undo(9));
        QVERIFY(!stack.redo(9));
        QVERIFY(stack.redoStack().isEmpty());
        stack.pushState(1);
        stack.pushState(2);
        QCOMPARE(stack.undo(3), 2);
        QCOMPARE(stack.undo(2), 1);
        QVERIFY(!stack.canUndo());
        // Each undo stored the state it was given, 3 and then 2; the refused calls at the start
        // stored nothing.
        QCOMPARE(stack.redoStack(), QList<int>({3, 2}));
        QCOMPARE(stack.redo(1), 2);
        QCOMPARE(stack.undoStack(), QList<int>({1}));
        // A new change makes what was undone unreachable.
        stack.pushState(5);
        QVERIFY(!stack.canRedo());
        QCOMPARE(stack.undoStack(), QList<int>({1, 5}));
    }

    // The 101st snapshot pushes out the oldest; moving snapshots across never grows the total.
    void holdsAHundredSnapshotsTogether() {
        UndoRedoStack<int> stack;
        for (int i = 0; i <= 100; ++i) {
            stack.pushState(i);
        }
        QCOMPARE(stack.undoStack().size(), 100);
        QCOMPARE(stack.undoStack().first(), 1);
        for (int i = 0; i < 30; ++i) {
            stack.undo(-i);
        }
        for (int i = 0; i < 10; ++i) {
            stack.redo(i);
        }
        // Thirty undos leave 70 and 30 snapshots, and ten redos then make it 80 and 20.
        QCOMPARE(stack.undoStack().size() + stack.redoStack().size(), 100);
    }
};

QTEST_APPLESS_MAIN(TestUndoRedoStack)
#include "tst_undo_redo_stack.moc"
