// A page that stops answering, played through the headless backend: the
// engine's word or an unanswered question (at a press, and once more after
// it) shows "This page is not responding" with Reload and Wait; the notice goes by itself when the page
// answers again; Reload ends the stuck process and loads the page again;
// Wait lets it be for a while.

#include <gtest/gtest.h>

#include "shell/page/page_responsiveness.h"
#include "shell_test_support.h"

namespace lexora::shell {
namespace {

using platform::NoticeAction;
using platform::Responsiveness;
using Strings = std::vector<std::string>;

class PageResponsivenessTest : public testing::ReadyShellTest {
public:
    bool notResponding() {
        return view().notice() && view().notice()->text == "This page is not responding";
    }
    // A press whose question the page's process never answers.
    void pressWithoutAnswer() {
        view().press();
        ASSERT_TRUE(view().timers().contains(PageResponsiveness::AnswerTimer));
        ASSERT_TRUE(view().fireTimer(PageResponsiveness::AnswerTimer));
    }
    void choose(NoticeAction action) { view().ui().noticeActionChosen(view().notice()->id, action); }
};

TEST_F(PageResponsivenessTest, TheNoticeComesWhenThePageStopsAnsweringAndGoesWhenItAnswersAgain) {
    struct Row {
        std::string what;
        std::function<void(PageResponsivenessTest&)> stops;
        std::function<void(PageResponsivenessTest&)> answers;
    };
    const std::vector<Row> rows{
        {"the engine's word",
         [](PageResponsivenessTest& t) {
             t.view().navigation().webProcessResponsivenessChanged(Responsiveness::NotAnswering);
         },
         [](PageResponsivenessTest& t) {
             t.view().navigation().webProcessResponsivenessChanged(Responsiveness::Answering);
         }},
        {"a question unanswered for its time", [](PageResponsivenessTest& t) { t.pressWithoutAnswer(); },
         [](PageResponsivenessTest& t) {
             t.view().navigation().pageProcessAnswered(t.view().pageQuestions.back());
         }},
        {"a question, and the engine says it answers", [](PageResponsivenessTest& t) { t.pressWithoutAnswer(); },
         [](PageResponsivenessTest& t) {
             t.view().navigation().webProcessResponsivenessChanged(Responsiveness::Answering);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.stops(*this);
        ASSERT_TRUE(notResponding());
        EXPECT_EQ(buttonLabels(*view().notice()), (Strings{"Reload", "Wait"}));
        // It stays as long as the page does not answer.
        EXPECT_FALSE(view().timers().contains(PageNotice::HideTimer));
        EXPECT_TRUE(host().responsiveness().notAnswering());
        row.answers(*this);
        EXPECT_FALSE(view().notice().has_value());
        EXPECT_FALSE(host().responsiveness().notAnswering());
        // And Reload loads the page as it stands again, ending nothing.
        view().ui().performPageCommand(platform::PageCommand::Reload);
        EXPECT_EQ(view().terminations, 0);
    }
}

TEST_F(PageResponsivenessTest, OneQuestionIsOutAtATimeAndAnAnswerInTimeTellsNothing) {
    view().press();
    view().press();
    ASSERT_EQ(view().pageQuestions.size(), 1u);
    EXPECT_EQ(view().timers().at(PageResponsiveness::AnswerTimer), NotAnsweringAfter);
    // An answer to another question is not this one's.
    view().navigation().pageProcessAnswered(view().pageQuestions.back() + 1);
    EXPECT_TRUE(view().timers().contains(PageResponsiveness::AnswerTimer));
    view().navigation().pageProcessAnswered(view().pageQuestions.back());
    EXPECT_FALSE(view().timers().contains(PageResponsiveness::AnswerTimer));
    EXPECT_FALSE(view().notice().has_value());
    view().press();
    EXPECT_EQ(view().pageQuestions.size(), 2u);
    EXPECT_NE(view().pageQuestions[0], view().pageQuestions[1]);
}

TEST_F(PageResponsivenessTest, APressIsAskedAfterOnceMoreForWhatItStarted) {
    // The press is answered; what its release started (a click's handler
    // in an endless loop) is found by the question a second later.
    view().press();
    view().navigation().pageProcessAnswered(view().pageQuestions.back());
    EXPECT_EQ(view().timers().at(PageResponsiveness::FollowUpTimer), AskAgainAfterPress);
    ASSERT_TRUE(view().fireTimer(PageResponsiveness::FollowUpTimer));
    ASSERT_EQ(view().pageQuestions.size(), 2u);
    ASSERT_TRUE(view().fireTimer(PageResponsiveness::AnswerTimer));
    EXPECT_TRUE(notResponding());
    // Once per press: the follow-up's own answer asks nothing more.
    view().navigation().pageProcessAnswered(view().pageQuestions.back());
    EXPECT_FALSE(view().notice().has_value());
    EXPECT_FALSE(view().timers().contains(PageResponsiveness::FollowUpTimer));
    EXPECT_EQ(view().pageQuestions.size(), 2u);
}

TEST_F(PageResponsivenessTest, ReloadEndsTheStuckProcessAndThePageComesBackWithoutTheNotice) {
    pressWithoutAnswer();
    ASSERT_TRUE(notResponding());
    choose(NoticeAction::Reload);
    EXPECT_FALSE(view().notice().has_value());
    EXPECT_EQ(view().terminations, 1);
    EXPECT_EQ(view().reloads, (std::vector<platform::CachePolicy>{platform::CachePolicy::Use}));
    EXPECT_FALSE(host().responsiveness().notAnswering());
    // The old process's answer, should one still come, tells nothing.
    view().navigation().pageProcessAnswered(view().pageQuestions.back());
    view().commitNavigation(testing::CoursePage);
    EXPECT_FALSE(view().notice().has_value());
    view().press();
    EXPECT_EQ(view().pageQuestions.size(), 2u) << "the new page is asked again";
}

TEST_F(PageResponsivenessTest, WhereTheEngineCannotEndTheProcessReloadAsksForThePageAsItStands) {
    view().endsContentProcess = false;
    pressWithoutAnswer();
    choose(NoticeAction::Reload);
    EXPECT_EQ(view().terminations, 1);
    EXPECT_EQ(view().reloads, (std::vector<platform::CachePolicy>{platform::CachePolicy::Use}));
    EXPECT_FALSE(view().notice().has_value());
    // The page still does not answer: it is told again after a while.
    ASSERT_TRUE(view().fireTimer(PageResponsiveness::WaitTimer));
    EXPECT_TRUE(notResponding());
}

TEST_F(PageResponsivenessTest, WaitLetsThePageBeAndTheNoticeComesAgainIfItStillDoesNotAnswer) {
    struct Row {
        std::string what;
        std::function<void(PageResponsivenessTest&)> dismiss;
    };
    const std::vector<Row> rows{
        {"Wait", [](PageResponsivenessTest& t) { t.choose(NoticeAction::Wait); }},
        {"its close button", [](PageResponsivenessTest& t) { t.view().ui().noticeClosed(t.view().notice()->id); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        view().navigation().webProcessResponsivenessChanged(Responsiveness::NotAnswering);
        ASSERT_TRUE(notResponding());
        row.dismiss(*this);
        EXPECT_FALSE(view().notice().has_value());
        EXPECT_EQ(view().terminations, 0);
        EXPECT_EQ(view().timers().at(PageResponsiveness::WaitTimer), AskAgainAfterWait);
        ASSERT_TRUE(view().fireTimer(PageResponsiveness::WaitTimer));
        EXPECT_TRUE(notResponding()) << "still stuck: told again";
        row.dismiss(*this);
        // Answered meanwhile: nothing comes again.
        view().navigation().webProcessResponsivenessChanged(Responsiveness::Answering);
        EXPECT_FALSE(view().timers().contains(PageResponsiveness::WaitTimer));
        EXPECT_FALSE(view().notice().has_value());
    }
}

TEST_F(PageResponsivenessTest, ARefusalWhileThePageIsStuckTakesThePlaceAndTheStuckPageIsToldAgainLater) {
    view().navigation().webProcessResponsivenessChanged(Responsiveness::NotAnswering);
    view().press("https://library.example.org/");
    view().navigation().decideNewWindow({"https://library.example.org/", false, true, true});
    EXPECT_EQ(view().notice()->text, "This link opens a new window.");
    // The refusal's notice is not the stuck page's to take back.
    view().navigation().webProcessResponsivenessChanged(Responsiveness::Answering);
    EXPECT_EQ(view().notice()->text, "This link opens a new window.");
    view().navigation().webProcessResponsivenessChanged(Responsiveness::NotAnswering);
    ASSERT_TRUE(notResponding());
    view().press("https://library.example.org/");
    view().navigation().decideNewWindow({"https://library.example.org/", false, true, true});
    ASSERT_TRUE(view().fireTimer(PageNotice::HideTimer));
    ASSERT_TRUE(view().fireTimer(PageResponsiveness::WaitTimer));
    EXPECT_TRUE(notResponding());
}

}  // namespace
}  // namespace lexora::shell
