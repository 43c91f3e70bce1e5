#include "netutil/NTDownloadRequest.h"

#include "TempFolder.h"
#include "netutil/LoopbackServer.h"
#include "netutil/NTGlobal.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace sq {
namespace {

using test::LoopbackServer;

TEST(URLEncode, KeepsLettersAndDigitsAndEscapesTheRest) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"a b&c", "a+b%26c"},
        {"AZaz09", "AZaz09"},
        {"citt\xE0", "citt%E0"},                       // a code above 127: its Windows-1252 byte
        {std::string("\x05\x0F\x10", 3), "%05%0F%10"}, // codes below 16 keep two digits
        {std::string("\0", 1), "%00"},
        {"-_.~/?=", "%2D%5F%2E%7E%2F%3F%3D"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEncode(c.text), c.encoded) << c.text;
    }
}

TEST(NTDownloadRequestParams, EncodedInOrderFirstValueOfANameWins) {
    NTDownloadRequest request;
    request.AddParam("nome", "a b&c");
    request.AddParam("anno", "2010");
    request.AddParam("nome", "altro");
    request.AddParam("NOME", "altro ancora"); // names compare without case
    using Params = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(request.Params(), (Params{{"nome", "a+b%26c"}, {"anno", "2010"}}));
    request.Clear();
    EXPECT_TRUE(request.Params().empty());
}

class LoopbackRequestTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy from the environment must not stand between the test and its own server.
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    }

    void SetUp() override {
        TransferLimits limits;
        limits.connectMilliseconds = 2000;
        limits.lowSpeedSeconds = 1; // a silent server gives up after about a second
        request.SetLimits(limits);
        ASSERT_TRUE(request.Connect(server.Address(), ""));
    }

    std::string OnlyRequest() const {
        const auto requests = server.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? std::string() : requests.front();
    }

    LoopbackServer server;
    NTDownloadRequest request;
};

TEST_F(LoopbackRequestTest, GetSendsTheParametersInTheQuery) {
    server.Answer(LoopbackServer::Response(200, "risposta", "text/plain"));
    request.AddParam("x", "1");
    request.AddParam("y", "2");
    std::string result;
    ASSERT_TRUE(request.Execute("/cerca", result, "get", false));
    EXPECT_EQ(result, "risposta");
    const std::string sent = OnlyRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "GET /cerca?x=1&y=2 HTTP/1.1");
    EXPECT_EQ(sent.find("Content-Type"), std::string::npos);
    EXPECT_NE(sent.find("\r\nHost: " + server.Address() + "\r\n"), std::string::npos);
    EXPECT_NE(sent.find("\r\nUser-Agent: core_tests\r\n"), std::string::npos);
    EXPECT_EQ(request.Params().size(), 2u); // the table outlives Execute

    request.Clear();
    ASSERT_TRUE(request.Execute("/bandi/quesiti 2010.pdf", result, "GET", false));
    const std::string second = server.Requests().back();
    EXPECT_EQ(second.substr(0, second.find("\r\n")), "GET /bandi/quesiti%202010.pdf HTTP/1.1");
}

TEST_F(LoopbackRequestTest, PostSendsTheParametersAsAFormBody) {
    server.Answer(LoopbackServer::Response(200, "ok"));
    request.AddParam("x", "1");
    request.AddParam("y", "a b&c");
    std::string result;
    ASSERT_TRUE(request.Execute("cerca", result, "Post", false));
    const std::string sent = OnlyRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")), "POST /cerca HTTP/1.1");
    EXPECT_NE(sent.find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);
    EXPECT_NE(sent.find("\r\nContent-Length: 13\r\n"), std::string::npos);
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), "x=1&y=a+b%26c");
}

TEST_F(LoopbackRequestTest, BinaryResponseIsWrittenByteForByte) {
    std::string pdf = "%PDF-1.4\n";
    for (int i = 0; i < 300000; ++i) {
        pdf += static_cast<char>((i * 7 + i / 256) & 0xFF); // every byte value, NULs included
    }
    server.Answer(LoopbackServer::Response(200, pdf, "application/pdf"));
    std::string result;
    ASSERT_TRUE(request.Execute("/bandi/quesiti.pdf", result, "GET", false));
    test::TempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "quesiti.pdf", result));
    EXPECT_EQ(folder.Read("quesiti.pdf"), pdf);
}

TEST_F(LoopbackRequestTest, PlainTextAnswerIsConvertedFromHtml) {
    server.Answer(LoopbackServer::Response(
        200, "<html><body><p>Bando &egrave; <b>uscito</b></p><p>oggi</p></body></html>",
        "text/html"));
    std::string result;
    ASSERT_TRUE(request.Execute("/", result, "GET", true));
    EXPECT_EQ(result, "Bando \xE8 uscito\r\n\r\noggi");
}

TEST_F(LoopbackRequestTest, FailuresReturnFalseWithAnEmptyResult) {
    const struct {
        const char* what;
        std::function<void(LoopbackServer&, NTDownloadRequest&)> arrange;
    } cases[] = {
        {"404 error page",
         [](LoopbackServer& s, NTDownloadRequest&) {
             s.Answer(LoopbackServer::Response(404, "<h1>Not Found</h1>", "text/html"));
         }},
        {"500 error page",
         [](LoopbackServer& s, NTDownloadRequest&) {
             s.Answer(LoopbackServer::Response(500, "oops"));
         }},
        {"closed without an answer",
         [](LoopbackServer& s, NTDownloadRequest&) {
             s.SetMode(LoopbackServer::Mode::CloseAtOnce);
         }},
        {"closed in the middle of the body",
         [](LoopbackServer& s, NTDownloadRequest&) {
             s.Answer("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly a part");
         }},
        {"never answers", [](LoopbackServer& s,
                             NTDownloadRequest&) { s.SetMode(LoopbackServer::Mode::NeverAnswer); }},
        {"response beyond the cap",
         [](LoopbackServer& s, NTDownloadRequest& r) {
             s.Answer(LoopbackServer::Response(200, std::string(5000, 'x')));
             TransferLimits limits = r.Limits();
             limits.maxResponseBytes = 4096;
             r.SetLimits(limits);
         }},
        {"refused connection",
         [](LoopbackServer&, NTDownloadRequest& r) {
             ASSERT_TRUE(r.Connect("127.0.0.1:" + std::to_string(test::RefusedPort()), ""));
         }},
        {"TLS asked of a plain server",
         [](LoopbackServer& s, NTDownloadRequest& r) {
             ASSERT_TRUE(r.Connect("https://" + s.Address(), ""));
         }},
        {"not connected", [](LoopbackServer&, NTDownloadRequest& r) { r.Disconnect(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer s;
        NTDownloadRequest r;
        r.SetLimits(request.Limits());
        ASSERT_TRUE(r.Connect(s.Address(), ""));
        c.arrange(s, r);
        std::string result = "left over";
        EXPECT_FALSE(r.Execute("/file.pdf", result, "GET", false));
        EXPECT_EQ(result, "");
    }
}

TEST_F(LoopbackRequestTest, ANamedProxyIsAskedForTheWholeAddress) {
    server.Answer(LoopbackServer::Response(200, "via proxy"));
    NTDownloadRequest viaProxy;
    ASSERT_TRUE(viaProxy.Connect("concorsi.example.invalid", server.Address()));
    std::string result;
    ASSERT_TRUE(viaProxy.Execute("/a.pdf", result, "GET", false));
    EXPECT_EQ(result, "via proxy");
    const std::string sent = OnlyRequest();
    EXPECT_EQ(sent.substr(0, sent.find("\r\n")),
              "GET http://concorsi.example.invalid/a.pdf HTTP/1.1");
}

TEST_F(LoopbackRequestTest, HttpsChecksTheCertificate) {
    LoopbackServer secure(LoopbackServer::Security::Tls);
    secure.Answer(LoopbackServer::Response(200, std::string("%PDF\0\xFF", 6)));
    std::string result;
    ASSERT_TRUE(request.Connect("https://" + secure.Address(), ""));
    EXPECT_FALSE(request.Execute("/a.pdf", result, "GET", false)); // trusted by nobody

    TransferLimits trusting = request.Limits();
    trusting.certificateAuthorities = secure.CertificateFile().string();
    request.SetLimits(trusting);
    ASSERT_TRUE(request.Connect("https://" + secure.Address(), ""));
    ASSERT_TRUE(request.Execute("/a.pdf", result, "GET", false));
    EXPECT_EQ(result, std::string("%PDF\0\xFF", 6));
    const auto requests = secure.Requests();
    ASSERT_EQ(requests.size(), 1u); // the refused handshake never got as far as a request
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "GET /a.pdf HTTP/1.1");
}

TEST(NTDownloadRequestConnect, RefusesWhatIsNotAServerName) {
    for (const char* name : {"", "http://", "https://", "host/path", "two words"}) {
        NTDownloadRequest request;
        EXPECT_FALSE(request.Connect(name, "")) << name;
    }
}

TEST_F(LoopbackRequestTest, LeggiURLGivesTheBodyOrNothing) {
    server.Answer(LoopbackServer::Response(200, "contenuto"));
    EXPECT_EQ(NTGlobal::LeggiURL("http://" + server.Address() + "/pagina"), "contenuto");
    server.Answer(LoopbackServer::Response(404, "pagina mancante"));
    EXPECT_EQ(NTGlobal::LeggiURL("http://" + server.Address() + "/pagina"), "");
    EXPECT_EQ(NTGlobal::LeggiURL("file:///etc/hostname"), "");
    EXPECT_EQ(server.Requests().front().substr(0, 24), "GET /pagina HTTP/1.1\r\nHo");
}

} // namespace
} // namespace sq
