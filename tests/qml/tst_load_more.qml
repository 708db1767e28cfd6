import QtQuick
import QtTest
import Zentri

// The next page is asked for near the end of a view: always on a scroll, and without one
// only after a page that succeeded, so a failing list is never re-requested by itself.
Item {
    id: root
    width: 400
    height: 400

    Component {
        id: fakeList
        QtObject {
            property bool canAutoFill: false
            property int requests: 0
            signal stateChanged()
            function fetchMore() { requests += 1; }
        }
    }
    Component {
        id: viewComponent
        Flickable {
            width: 400
            height: 400
            contentWidth: 400
        }
    }
    Component {
        id: triggerComponent
        LoadMoreTrigger {}
    }

    TestCase {
        name: "LoadMoreTrigger"
        when: windowShown

        function setUp(contentHeight, canAutoFill) {
            const list = createTemporaryObject(fakeList, root, { canAutoFill: canAutoFill });
            const view = createTemporaryObject(viewComponent, root, { contentHeight: contentHeight });
            createTemporaryObject(triggerComponent, root, { view: view, list: list });
            return { list: list, view: view };
        }

        function test_fillsAShortViewOnlyAfterASuccess_data() {
            return [
                { tag: "after a success", canAutoFill: true, requests: 1 },
                { tag: "after a failure", canAutoFill: false, requests: 0 },
            ];
        }
        function test_fillsAShortViewOnlyAfterASuccess(data) {
            const t = setUp(600, data.canAutoFill);
            t.list.stateChanged();
            wait(20);
            compare(t.list.requests, data.requests);
        }

        function test_scrollAsksEvenAfterAFailure_data() {
            return [
                { tag: "far from the end", contentY: 100, requests: 0 },
                { tag: "500 px from the end", contentY: 3000 - 400 - 500, requests: 1 },
                { tag: "at the end", contentY: 3000 - 400, requests: 1 },
            ];
        }
        function test_scrollAsksEvenAfterAFailure(data) {
            const t = setUp(3000, false);
            t.view.contentY = data.contentY;
            compare(t.list.requests, data.requests);
        }
    }
}
