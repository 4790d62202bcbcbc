/*
 * Loads the DLL and uses its two COM classes as a host would: through class factories,
 * aggregation, late binding and two threads at once. Most tests create objects, release them and
 * then ask whether the DLL may be unloaded, so a leaked or missing reference shows up as a wrong
 * answer. The fixture supplies the DLL and the factories, and the helpers at the top call members
 * by name through IDispatch.
 */
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "comkit/automation.h"
#include "comkit/object.h"
#include "support/host/hostwatch.h"
#include "support/host/loadeddll.h"
#include "support/host/modal.h"
#include "support/latch.h"

namespace {

using comkit::ComPtr;
using comkit::Query;

class Classes : public testing::Test {
protected:
    ComPtr<IClassFactory> Factory(REFCLSID classId) {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(dll.GetClassObject(classId, &factory), S_OK);
        return factory;
    }

    // Declared before the DLL, so it is constructed first and destroyed last.
    support::HostWatch watch;
    support::LoadedDll dll;
};

// An outer object that offers the interfaces of its inner one as its own, as COM aggregation
// requires.
class Aggregate : public comkit::ComObject, public IUnknown {
public:
    ComPtr<IUnknown> inner;

private:
    // The reference taken by the query is dropped on return, and the pointer stays usable because
    // inner keeps the object alive. An unknown interface gives null.
    IUnknown* FindInterface(REFIID id) override {
        ComPtr<IUnknown> found;
        inner->QueryInterface(id, &found);
        return found.Get();
    }
};

// The name is taken by value because GetIDsOfNames wants a writable string. If the lookup fails,
// its error is returned and nothing is invoked.
HRESULT CallByName(IDispatch* object, std::wstring name, WORD kind, DISPPARAMS arguments, VARIANT* result) {
    wchar_t* names = name.data();
    DISPID member;
    const HRESULT hr = object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member);
    return FAILED(hr) ? hr
                      : object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &arguments, result,
                                       nullptr, nullptr);
}

HRESULT SetParameterByName(IDispatch* object, IDispatch* parameter) {
    VARIANT argument{};
    argument.vt = VT_DISPATCH;
    argument.pdispVal = parameter;
    // Automation requires the new value of a property put to be passed as a named argument with
    // this id.
    DISPID put = DISPID_PROPERTYPUT;
    return CallByName(object, L"ReportParameter", DISPATCH_PROPERTYPUT, {&argument, &put, 1, 1}, nullptr);
}

TEST_F(Classes, UnknownClassIsNotAvailable) {
    ComPtr<IClassFactory> factory;
    // An interface id is a valid GUID from the same library, but it names no class.
    EXPECT_EQ(dll.GetClassObject(IID_IReportPromptInfoDlg, &factory), CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(Classes, ObjectsAndServerLocksKeepTheDllLoaded) {
    EXPECT_EQ(dll.CanUnloadNow(), S_OK);
    auto dialog = dll.CreateDialogObject();
    // The test's own reference to the parameter ends with this statement, so from here on only the
    // dialog can keep it alive. The count of live objects below shows that the dialog lets go of
    // it.
    dialog->put_ReportParameter(host::MakeParameter({}).Get());
    EXPECT_EQ(dll.CanUnloadNow(), S_FALSE);
    dialog.Reset();
    EXPECT_EQ(dll.CanUnloadNow(), S_OK);
    EXPECT_EQ(watch.LiveObjects(), 0u);

    // The lock is taken through one factory and released through the other, so the count has to
    // belong to the whole DLL. Both factories are temporaries, which leaves the lock as the only
    // thing that holds the DLL.
    Factory(CLSID_ReportPromptInfoCtrl)->LockServer(TRUE);
    EXPECT_EQ(dll.CanUnloadNow(), S_FALSE);
    Factory(CLSID_ReportPromptInfoDlg)->LockServer(FALSE);
    EXPECT_EQ(dll.CanUnloadNow(), S_OK);

    ComPtr<IStream> refused;
    // The object has to exist before it can be asked for the interface, so a refusal must also
    // destroy it again.
    EXPECT_EQ(Factory(CLSID_ReportPromptInfoCtrl)->CreateInstance(nullptr, IID_IStream, &refused),
              E_NOINTERFACE);
    EXPECT_EQ(dll.CanUnloadNow(), S_OK);
}

// The DLL's code is behind a factory that a host holds, whatever else it holds.
TEST_F(Classes, HeldFactoryKeepsTheDllLoaded) {
    for (const CLSID& classId : {CLSID_ReportPromptInfoCtrl, CLSID_ReportPromptInfoDlg}) {
        ComPtr<IClassFactory> factory = Factory(classId);
        EXPECT_EQ(dll.CanUnloadNow(), S_FALSE);
        ComPtr<IUnknown> another = Query<IUnknown>(factory);
        factory.Reset();
        EXPECT_EQ(dll.CanUnloadNow(), S_FALSE);
        another.Reset();
        EXPECT_EQ(dll.CanUnloadNow(), S_OK);
    }
}

TEST_F(Classes, BothCanBeAggregated) {
    for (const CLSID& classId : {CLSID_ReportPromptInfoCtrl, CLSID_ReportPromptInfoDlg}) {
        auto aggregate = comkit::Make<Aggregate>();
        ComPtr<IUnknown> outer = Query<IUnknown>(aggregate);
        // COM lets an aggregated object be created only through IUnknown, since the outer object
        // needs the inner one's own, non-delegating IUnknown.
        EXPECT_EQ(Factory(classId)->CreateInstance(outer.Get(), IID_IDispatch, &aggregate->inner),
                  CLASS_E_NOAGGREGATION);
        ASSERT_EQ(Factory(classId)->CreateInstance(outer.Get(), IID_IUnknown, &aggregate->inner), S_OK);
        EXPECT_EQ(Query<IUnknown>(aggregate->inner).Get(), aggregate->inner.Get());

        ComPtr<IDispatch> dispatch = Query<IDispatch>(outer);
        // The interface comes from the inner object, but its identity must be that of the outer
        // one.
        EXPECT_EQ(Query<IUnknown>(dispatch).Get(), outer.Get());

        // From here the IDispatch pointer is the only reference, and it must keep both the outer
        // and the inner object alive.
        aggregate.Reset();
        outer.Reset();
        EXPECT_EQ(SetParameterByName(dispatch.Get(), host::MakeParameter({}).Get()), S_OK);
        dispatch.Reset();
        EXPECT_EQ(dll.CanUnloadNow(), S_OK);
    }
}

TEST_F(Classes, ControlHasItsTwentyInterfacesAndOneIdentity) {
    const auto control = dll.CreateControl();
    for (const IID& id : {IID_IReportPromptInfoCtrl,
                          IID_IDispatch,
                          IID_IViewObjectEx,
                          IID_IViewObject2,
                          IID_IViewObject,
                          IID_IOleInPlaceObjectWindowless,
                          IID_IOleInPlaceObject,
                          IID_IOleWindow,
                          IID_IOleInPlaceActiveObject,
                          IID_IOleControl,
                          IID_IOleObject,
                          IID_IPersistStreamInit,
                          IID_IPersist,
                          IID_ISpecifyPropertyPages,
                          IID_IQuickActivate,
                          IID_IPersistStorage,
                          IID_IDataObject,
                          IID_IProvideClassInfo,
                          IID_IProvideClassInfo2,
                          IID_IConnectionPointContainer}) {
        ComPtr<IUnknown> face;
        ASSERT_EQ(control->QueryInterface(id, &face), S_OK) << std::hex << id.Data1;
        // COM identity: a query for IUnknown gives the same pointer from whichever interface it
        // starts.
        EXPECT_EQ(Query<IUnknown>(face).Get(), Query<IUnknown>(control).Get());
    }
}

TEST_F(Classes, ControlDescribesItselfWithoutBeingRegistered) {
    const auto control = dll.CreateControl();
    GUID id;
    ASSERT_EQ(Query<IPersist>(control)->GetClassID(&id), S_OK);
    EXPECT_TRUE(id == CLSID_ReportPromptInfoCtrl);
    ASSERT_EQ(Query<IProvideClassInfo2>(control)->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &id), S_OK);
    EXPECT_TRUE(id == DIID__IReportPromptInfoCtrlEvents);

    ComPtr<ITypeInfo> type;
    comkit::Bstr name;
    ASSERT_EQ(Query<IProvideClassInfo>(control)->GetClassInfo(&type), S_OK);
    type->GetDocumentation(MEMBERID_NIL, name.Put(), nullptr, nullptr, nullptr);
    EXPECT_STREQ(name.Text(), L"ReportPromptInfoCtrl");
}

TEST_F(Classes, BothAreBoundLateWithoutBeingRegistered) {
    const auto parameter = host::MakeParameter({.type = tzRVNumber}, {.current = {host::Single(L"5")}});
    for (const ComPtr<IDispatch>& object :
         {ComPtr<IDispatch>(dll.CreateControl()), ComPtr<IDispatch>(dll.CreateDialogObject())}) {
        ASSERT_EQ(SetParameterByName(object.Get(), parameter.Get()), S_OK);
        comkit::Variant valid;
        // The lower-case spelling shows that late binding ignores case.
        ASSERT_EQ(CallByName(object.Get(), L"validateparameter", DISPATCH_METHOD, {}, &valid), S_OK);
        EXPECT_EQ(valid.vt, VT_BOOL);
        EXPECT_EQ(valid.boolVal, VARIANT_TRUE);
        EXPECT_EQ(CallByName(object.Get(), L"Missing", DISPATCH_METHOD, {}, nullptr), DISP_E_UNKNOWNNAME);
    }
}

TEST_F(Classes, TwoApartmentsPromptAtOnce) {
    // The first latch starts both threads together; the second holds each dialog open until the
    // other is up.
    Latch started(2), shown(2);
    // The two dialogs are open together but take turns at drawing: Wine's edit boxes share a text shaping
    // cache that is not safe for two threads.
    std::mutex drawing;
    const auto prompt = [&](std::wstring value) {
        // Each thread has its own watch, DLL handle and parameter, so no COM object crosses
        // between apartments.
        const support::HostWatch ownWatch;
        const support::LoadedDll apartment;
        const auto parameter = host::MakeParameter({.type = tzRVNumber}, {.defaults = {host::Single(value)}});
        started.ArriveAndWait();

        const auto dialog = apartment.CreateDialogObject();
        EXPECT_EQ(SetParameterByName(dialog.Get(), parameter.Get()), S_OK);
        std::unique_lock turn(drawing);
        const LONG button = support::RunModal(*dialog.Get(), [&](HWND window) {
            // The turn must be given up before waiting. If it were kept, the other dialog could
            // not open, and both threads would wait forever.
            turn.unlock();
            shown.ArriveAndWait();
            turn.lock();
            SendMessageW(window, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(button, IDOK);
        // Pressing OK makes the default the current value. The threads use different values, so a
        // mix-up between the dialogs would show.
        EXPECT_EQ(host::Describe(parameter->current->items), std::vector{value});
    };
    // Both threads are joined at the end of this scope, before the latches and the mutex they use
    // are destroyed.
    const std::jthread first(prompt, L"1.5"), second(prompt, L"-2");
}

}  // namespace
