#include "mqtt_broker_address.h"
#include "mqtt_payloads.h"
#include "status_block.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

constexpr qint64 Now = 1'800'000'000'000;
constexpr quint16 Vmax = 1u << 10, Vmin = 1u << 11, Tmax = 1u << 8, Tmin = 1u << 9;

// Three cells; the second is the highest in voltage and temperature, the first the lowest in
// voltage, the third the coldest.
ControllerSnapshot KnownSnapshot(qint64 lastGoodCycleMs) {
    StatusBlockBuilder b;
    b.Set(u"Design_Cell_Number", 3)
        .Set(u"Pack_Voltage_Sum", 52345)
        .Set(u"Pack_Current", -1500)
        .Set(u"Absolute_State_of_Charge", 87)
        .Set(u"Cell_Temp_Average", 25)
        .Set(u"Temperature_Ambient", -1000)
        .Set(u"Cell_Voltage_Min", 3301)
        .Set(u"Cell_Voltage_Max", 3350)
        .Set(u"Cycle_Count", 42)
        .Set(u"Safety_Status", 1 << 0 | 1 << 13)
        .Set(u"Safety_Alert", 1 << 4)
        .Set(u"Charge_Status", 1 << 3)
        .Set(u"Battery_Status", 1 << 6)
        .Cell(1, 3301, 21, Vmin)
        .Cell(2, 3350, 27, Vmax | Tmax)
        .Cell(3, 3320, -5, Tmin);
    ControllerSnapshot s;
    s.spec.name = QStringLiteral("bat1");
    s.spec.periodMs = 1000;
    s.image.StatusBlock = b.words;
    s.link = LinkState::Up;
    s.lastGoodCycleMs = lastGoodCycleMs;
    s.cycles = 10;
    s.timeouts = 3;
    return s;
}

QJsonObject State(const ControllerSnapshot& s) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(MqttStateJson(s, Now), &error);
    [&] { QCOMPARE(error.error, QJsonParseError::NoError); }();
    return doc.object();
}

} // namespace

class TestMqttPayloads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void currentStateCarriesTheRegisters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("pack voltage") << "pack_voltage" << QJsonValue(52.345);
        QTest::newRow("signed current") << "pack_current" << QJsonValue(-1.5);
        QTest::newRow("state of charge") << "soc" << QJsonValue(87);
        QTest::newRow("temperature") << "temperature_average" << QJsonValue(25);
        QTest::newRow("no ambient sensor") << "temperature_ambient" << QJsonValue();
        QTest::newRow("min cell voltage") << "cell_voltage_min" << QJsonValue(3.301);
        QTest::newRow("its cell") << "cell_voltage_min_cell" << QJsonValue(1);
        QTest::newRow("max cell voltage") << "cell_voltage_max" << QJsonValue(3.35);
        QTest::newRow("its cell") << "cell_voltage_max_cell" << QJsonValue(2);
        QTest::newRow("cycles") << "cycle_count" << QJsonValue(42);
        QTest::newRow("cell voltages")
            << "cell_voltages" << QJsonValue(QJsonArray{3.301, 3.35, 3.32});
        QTest::newRow("cell temperatures")
            << "cell_temperatures" << QJsonValue(QJsonArray{21, 27, -5});
        QTest::newRow("alarm bits") << "alarms" << QJsonValue(QJsonArray{"COV", "OCD"});
        QTest::newRow("warning bits") << "warnings" << QJsonValue(QJsonArray{"COT"});
        QTest::newRow("charge modes")
            << "charge_status" << QJsonValue(QJsonArray{"CHARGE_STATUS_DS"});
        QTest::newRow("battery state") << "battery_status" << QJsonValue(QJsonArray{"DISCHARGING"});
        QTest::newRow("any alarm") << "alarm" << QJsonValue(true);
        QTest::newRow("link") << "link" << QJsonValue("up");
        QTest::newRow("age") << "last_good_cycle_age_s" << QJsonValue(0.5);
        QTest::newRow("time") << "time" << QJsonValue("2027-01-15T08:00:00.000Z");
    }
    void currentStateCarriesTheRegisters() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, expected);
        const QJsonObject state = State(KnownSnapshot(Now - 500));
        QVERIFY2(state.contains(key), qPrintable(key));
        QCOMPARE(state.value(key), expected);
    }

    // Only the controller's alarm bits raise the alarm; the state bits of Battery_Status do not.
    void alarmFlag_data() {
        QTest::addColumn<int>("safetyStatus");
        QTest::addColumn<int>("batteryStatus");
        QTest::addColumn<bool>("alarm");
        QTest::newRow("discharging only") << 0 << (1 << 6) << false;
        QTest::newRow("overheated") << 0 << (1 << 12) << true;
        QTest::newRow("safety alarm") << (1 << 19) << 0 << true;
    }
    void alarmFlag() {
        QFETCH(int, safetyStatus);
        QFETCH(int, batteryStatus);
        QFETCH(bool, alarm);
        ControllerSnapshot s = KnownSnapshot(Now);
        StoreField(s.image.StatusBlock, StatusByMnemonic(u"Safety_Status").field, safetyStatus);
        StoreField(s.image.StatusBlock, StatusByMnemonic(u"Battery_Status").field, batteryStatus);
        QCOMPARE(State(s).value("alarm").toBool(), alarm);
    }

    // Figures of a controller that stopped answering are not passed on as if they were current.
    void staleStateCarriesNoFigures_data() {
        QTest::addColumn<qint64>("lastGoodCycleMs");
        QTest::addColumn<QJsonValue>("age");
        QTest::newRow("older than three periods") << Now - 3001 << QJsonValue(3.001);
        QTest::newRow("never answered") << qint64(0) << QJsonValue();
    }
    void staleStateCarriesNoFigures() {
        QFETCH(qint64, lastGoodCycleMs);
        QFETCH(QJsonValue, age);
        ControllerSnapshot s = KnownSnapshot(lastGoodCycleMs);
        s.link = LinkState::Stale;
        const QJsonObject state = State(s);
        QCOMPARE(state.value("link"), QJsonValue("stale"));
        QCOMPARE(state.value("last_good_cycle_age_s"), age);
        QCOMPARE(state.value("counters").toObject().value("timeouts"), QJsonValue(3));
        for (const char* figure : {"pack_voltage", "soc", "cell_voltages", "alarm", "alarms"})
            QVERIFY2(!state.contains(figure), figure);
    }

    void discoveryPerFigure_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("deviceClass");
        QTest::newRow("pack voltage") << "pack_voltage"
                                      << "sensor"
                                      << "V"
                                      << "voltage";
        QTest::newRow("current") << "pack_current"
                                 << "sensor"
                                 << "A"
                                 << "current";
        QTest::newRow("state of charge") << "soc"
                                         << "sensor"
                                         << "%"
                                         << "battery";
        QTest::newRow("temperature") << "temperature_average"
                                     << "sensor"
                                     << "°C"
                                     << "temperature";
        QTest::newRow("min cell") << "cell_voltage_min"
                                  << "sensor"
                                  << "V"
                                  << "voltage";
        QTest::newRow("max cell") << "cell_voltage_max"
                                  << "sensor"
                                  << "V"
                                  << "voltage";
        QTest::newRow("alarm") << "alarm"
                               << "binary_sensor"
                               << ""
                               << "problem";
    }
    void discoveryPerFigure() {
        QFETCH(QString, figure);
        QFETCH(QString, component);
        QFETCH(QString, unit);
        QFETCH(QString, deviceClass);
        const ControllerSnapshot s = KnownSnapshot(Now);
        const QList<MqttMessage> messages = DiscoveryMessages(s.spec, "velmora");
        QCOMPARE(messages.size(), 7);
        const QString topic =
            QStringLiteral("homeassistant/%1/velmora_bat1_%2/config").arg(component, figure);
        const auto m = std::find_if(messages.begin(), messages.end(),
                                    [&](const MqttMessage& m) { return m.topic == topic; });
        QVERIFY2(m != messages.end(), qPrintable(topic));
        QCOMPARE(m->qos, 1);
        QJsonParseError error;
        const QJsonObject config = QJsonDocument::fromJson(m->payload, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(config.value("unique_id").toString(), "velmora_bat1_" + figure);
        QCOMPARE(config.value("state_topic").toString(), "velmora/bat1/state");
        QCOMPARE(config.value("device_class").toString(), deviceClass);
        QCOMPARE(config.value("unit_of_measurement").toString(), unit);
        QCOMPARE(config.value("availability_mode").toString(), "all");
        QStringList availability;
        for (const QJsonValue& a : config.value("availability").toArray()) {
            QCOMPARE(a.toObject().value("payload_not_available").toString(), "offline");
            availability << a.toObject().value("topic").toString();
        }
        QCOMPARE(availability,
                 QStringList({"velmora/serve/availability", "velmora/bat1/availability"}));
        QCOMPARE(config.value("device").toObject().value("manufacturer").toString(), "Velmora");
        // The template reads a key the state really carries.
        QVERIFY(config.value("value_template").toString().contains("value_json." + figure));
        QVERIFY2(State(s).contains(figure), qPrintable(figure));
    }

    void brokerAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("broker"); // host:port, empty when refused
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "mqtt://broker.local"
                               << "broker.local:1883" << false << ""
                               << "";
        QTest::newRow("tls and login") << "mqtts://ops:s%40cret@10.0.0.5:9883/"
                                       << "10.0.0.5:9883" << true << "ops"
                                       << "s@cret";
        QTest::newRow("tls default port") << "mqtts://h"
                                          << "h:8883" << true << ""
                                          << "";
        QTest::newRow("other scheme") << "http://h"
                                      << "" << false << ""
                                      << "";
        QTest::newRow("no host") << "mqtt://"
                                 << "" << false << ""
                                 << "";
        QTest::newRow("a path") << "mqtt://h/topic"
                                << "" << false << ""
                                << "";
        QTest::newRow("port zero") << "mqtt://h:0"
                                   << "" << false << ""
                                   << "";
        QTest::newRow("password alone") << "mqtt://:pw@h"
                                        << "" << false << ""
                                        << "";
    }
    void brokerAddress() {
        QFETCH(QString, text);
        QFETCH(QString, broker);
        QFETCH(bool, tls);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QString error;
        const auto address = ParseBrokerAddress(text, &error);
        QCOMPARE(address.has_value(), !broker.isEmpty());
        if (!address) {
            QVERIFY(error.startsWith("MQTT: "));
            QVERIFY(!error.contains("pw"));
            return;
        }
        QCOMPARE(address->Text(), broker);
        QCOMPARE(address->tls, tls);
        QCOMPARE(address->user, user);
        QCOMPARE(address->password, password);
    }
};

QTEST_GUILESS_MAIN(TestMqttPayloads)
#include "test_mqtt_payloads.moc"
