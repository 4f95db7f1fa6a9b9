// The item events: raised for one item and delivered by the root of its tree
// to the listeners registered there for that number.
#pragma once

namespace tl {

inline constexpr int kXchEventAdded = 0;            // a child was added to a folder item
inline constexpr int kXchEventRemoved = 1;          // an item was taken out of its parent
inline constexpr int kXchEventPresent = 2;          // a loaded or placeholder child is there
inline constexpr int kXchEventChanged = 3;          // name, path or attributes changed
inline constexpr int kXchEventOpen = 4;             // open: expand and select it
inline constexpr int kXchEventOpened = 5;           // the trees opened it
inline constexpr int kXchEventCollapse = 6;         // collapse it
inline constexpr int kXchEventChildrenChanged = 7;  // its children were (re)loaded or changed
inline constexpr int kXchEventBeforeRefresh = 8;    // a refresh is about to reload it
inline constexpr int kXchEventActivated = 9;        // a .vtl item was activated
inline constexpr int kXchEventLastDocumentMet = 10; // a listing met the last document's file
inline constexpr int kXchEventTransferDone = 11;    // a transfer job ended well on its target
// 12 is not raised.
inline constexpr int kXchEventConnected = 13;       // a real handheld completed its connection
inline constexpr int kXchEventOffline = 14;         // a real handheld went offline
inline constexpr int kXchEventVersionCheck = 15;    // a connection completed: check the version
inline constexpr int kXchEventUnnamed = 16;         // a real handheld has no name yet
inline constexpr int kXchEventReset = 17;           // its contents were reset
inline constexpr int kXchEventNewHandheldShow = 18; // a new virtual handheld: show its row
inline constexpr int kXchEventNewHandheldSelect = 19; // then select it
inline constexpr int kXchEventBeforeActivationMove = 20;
inline constexpr int kXchEventAfterActivationMove = 21;
inline constexpr int kXchEventCut = 22;             // put on the clipboard by Cut
inline constexpr int kXchEventUncut = 23;           // left the clipboard list
inline constexpr int kXchEventCollapsing = 24;      // about to be repointed or collapsed
inline constexpr int kXchEventTicked = 25;
inline constexpr int kXchEventUnticked = 26;
inline constexpr int kXchEventShowHandhelds = 27;   // show the handhelds pane

inline constexpr int kXchEventCount = 28;

}  // namespace tl
