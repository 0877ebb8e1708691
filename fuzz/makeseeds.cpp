// vzfuzzseeds: writes the seeds that are whole files, too large to keep in
// fuzz/corpus/, into a folder per target (built and run with the fuzz
// targets; scripts/fuzz.sh hands the folders to the targets beside their
// checked-in seeds):
//   fuzz_roadconfig/   a whole lane file as the program saves it, and the
//                      replies of a whole download, one packet at a time and
//                      streamed;
//   fuzz_vortafile/    the replies of a green-wave download of two whole
//                      control-unit files, one of them in two parts;
//   fuzz_paramsetfile/ whole parameter files of a radar, a control unit and
//                      a maintenance board.
// The first byte of each lane and control-unit seed is the target's
// selector (see the targets).
//
//   vzfuzzseeds FOLDER

#include "transfer/lmroadconfigvisitor.h"
#include "vzBaseTool/vzgeneralcfgitem.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzRadarScanner/stroadconfig.h"
#include "vzRadarScanner/stvortafile.h"
#include "vzRadarScanner/vzparamsetfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstring>

namespace {

quint8 sum8(const QByteArray &data, int from, int to)
{
    unsigned sum = 0;
    for (int i = from; i < to; ++i)
        sum += quint8(data.at(i));
    return quint8(sum);
}

bool write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A lane block with varied bytes (never a frame head) and its checksum.
QByteArray laneBlock()
{
    QByteArray block(ROAD_CONFIG_SIZE, '\0');
    for (int i = 0; i < ROAD_CONFIG_SIZE; ++i)
        block[i] = char((i * 7 + i / 251) & 0x7F);
    block[ROAD_CONFIG_SIZE - 1] = char(roadConfigChecksum(block.constData()));
    return block;
}

// The 16-byte head of a reply: magic, command, 01, last packet, packet
// number, length, then bytes 10 to 15.
QByteArray replyHead(quint8 cmd, int last, int number, int dataLen, const QByteArray &tail)
{
    QByteArray head("\x55\xAA\x5A\xA5", 4);
    head.append(char(cmd));
    head.append(char(1));
    head.append(char(last));
    head.append(char(number));
    head.append(char(dataLen & 0xFF));
    head.append(char(dataLen >> 8));
    head.append(tail);
    return head;
}

// The replies that carry `block` in packets of `size` bytes; streamed
// packets carry the sum of their bytes 12 on at byte 10.
QByteArray laneDownload(const QByteArray &block, int size, bool streamed)
{
    const int total = (block.size() + size - 1) / size;
    QByteArray replies;
    for (int n = 1; n <= total; ++n) {
        const QByteArray payload = block.mid((n - 1) * size, size);
        QByteArray packet = replyHead(CMD_FILE_GET, total, n, payload.size() + 4, QByteArray::fromHex("000002000100"))
            + payload;
        if (streamed)
            packet[10] = char(sum8(packet, 12, packet.size()));
        replies += packet;
    }
    return replies;
}

// A control-unit file of about `size` bytes, as the devices keep them.
QByteArray controlUnitFile(const char *root, int size)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<");
    xml += root;
    xml += ">\n";
    for (int i = 0; xml.size() < size; ++i) {
        xml += QStringLiteral("  <Phase id=\"%1\" green=\"%2\" yellow=\"3\" red=\"%3\" offset=\"%4\"/>\n")
                   .arg(i)
                   .arg(20 + i % 40)
                   .arg(2 + i % 3)
                   .arg((i * 13) % 120)
                   .toUtf8();
    }
    xml += "</";
    xml += root;
    xml += ">\n";
    return xml;
}

// The replies that carry a control-unit file in parts of VORTA_PART_SIZE.
QByteArray vortaDownload(FileType type, const QByteArray &content)
{
    const int count = qMax(1, (content.size() + VORTA_PART_SIZE - 1) / VORTA_PART_SIZE);
    QByteArray tail = QByteArray::fromHex("000005000200");
    tail[5] = char(type);
    QByteArray replies;
    for (int i = 1; i <= count; ++i) {
        const QByteArray part = content.mid((i - 1) * VORTA_PART_SIZE, VORTA_PART_SIZE);
        QByteArray frame = replyHead(CMD_FILE_GET, count, i, part.size() + 4, tail) + part;
        frame[10] = char(sum8(frame, 12, frame.size()));
        replies += frame;
    }
    return replies;
}

RespondPacketEx netBlock(quint16 type, quint16 subType)
{
    RespondPacketEx net;
    std::memset(&net, 0, sizeof(net));
    net.serial = 0x21A40001u;
    net.type = type;
    net.subType = subType;
    net.firmwareVersion = 0x0102;
    const quint8 ip[4] = {192, 168, 1, 20};
    const quint8 mask[4] = {255, 255, 255, 0};
    const quint8 gateway[4] = {192, 168, 1, 1};
    const quint8 mac[6] = {0x00, 0x1C, 0x27, 0x5A, 0x00, 0x10};
    std::memcpy(net.ip, ip, 4);
    std::memcpy(net.mask, mask, 4);
    std::memcpy(net.gateway, gateway, 4);
    std::memcpy(net.mac, mac, 6);
    std::strcpy(net.name, "seed device");
    net.header.extra = FRAME_MARK_NORMAL;
    stRadarSearchResonse::sealBlock(net, CMD_GET_NET_PARAM);
    return net;
}

// A board block with varied bytes, its header and its checksum.
QByteArray boardBlock(int size, int checksumAt, int sumEnd)
{
    QByteArray board(size, '\0');
    for (int i = 12; i < size; ++i)
        board[i] = char((i * 5) & 0x3F);
    board.replace(0, 12, replyHead(CMD_GET_BOARD_PARAM, 1, 1, size - 12, QByteArray()).left(10) + QByteArray("\xE8\x03", 2));
    board[checksumAt] = char(sum8(board, 0, sumEnd));
    return board;
}

QByteArray paramFile(quint16 type, quint16 subType, const QByteArray &board)
{
    const RespondPacketEx net = netBlock(type, subType);
    return VzParamSetFile::scramble(VzParamSetFile::compose(net, board.constData(), board.size()), PARAM_FILE_KEY);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vzfuzzseeds FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char *target : {"fuzz_roadconfig", "fuzz_vortafile", "fuzz_paramsetfile"}) {
        if (!root.mkpath(QString::fromLatin1(target))) {
            std::fprintf(stderr, "vzfuzzseeds: cannot make %s\n", target);
            return 1;
        }
    }
    bool ok = true;

    // Lane file: written by the program's own writer, read back whole.
    const QByteArray block = laneBlock();
    const QString lanePath = root.filePath(QStringLiteral("fuzz_roadconfig/saved.rdc"));
    ok = ok && LmRoadConfigVisitor::saveConfigFile(lanePath, block.constData()) == 1;
    QFile saved(lanePath);
    ok = ok && saved.open(QIODevice::ReadOnly);
    const QByteArray file = saved.readAll();
    saved.close();
    QFile::remove(lanePath);
    ok = ok && file.size() == ROAD_FILE_SIZE;
    // Selector: bit 7 reads the written form; bits 0-1 the transfer; bits
    // 2-6 the piece size.
    ok = ok && write(root.filePath(QStringLiteral("fuzz_roadconfig/whole_file_download")), char(0x80 | (9 << 2)) + file);
    ok = ok && write(root.filePath(QStringLiteral("fuzz_roadconfig/whole_file_commit")), char(0x80 | (31 << 2) | 2) + file);
    // One packet at a time: the replies come in pieces of 1 + 11 * 97 bytes
    // and each packet fills one piece, as a device answers each request.
    ok = ok && write(root.filePath(QStringLiteral("fuzz_roadconfig/whole_download_packets")),
                     char(11 << 2) + laneDownload(block, 1 + 11 * 97 - ROAD_HEAD_SIZE, false));
    ok = ok && write(root.filePath(QStringLiteral("fuzz_roadconfig/whole_download_streamed")),
                     char((20 << 2) | 1) + laneDownload(block, 16384, true));

    // Control-unit files: a green-wave download (ControlSet.xml in two
    // parts, then GreenRoad.xml). Selector: bits 0-1 the operation, bit 2
    // the green type, bits 3-7 the piece size.
    // The replies come in pieces of 1 + 17 * 61 bytes; the first file's
    // replies end with a piece, as a device answers only what is asked.
    const int piece = 1 + 17 * 61;
    QByteArray controlSet = controlUnitFile("ControlSet", 90000);
    const int over = vortaDownload(FILE_CONTROL_SET, controlSet).size() % piece;
    if (over != 0)   // each byte more makes the replies a byte longer (still two parts)
        controlSet.insert(controlSet.size() - 1, QByteArray(piece - over, ' '));
    const QByteArray green = vortaDownload(FILE_CONTROL_SET, controlSet)
        + vortaDownload(FILE_GREEN_ROAD, controlUnitFile("GreenRoad", 12000));
    ok = ok && write(root.filePath(QStringLiteral("fuzz_vortafile/green_download_whole_files")),
                     char(VORTA_OP_GREEN_DOWNLOAD | 0x04 | (17 << 3)) + green);

    // Parameter files of the three board kinds.
    ok = ok && write(root.filePath(QStringLiteral("fuzz_paramsetfile/whole_radar.set")),
                     paramFile(0x1302, 2, boardBlock(RADARBOARDPARAM_SIZE, RADARBOARDPARAM_CHECKSUM_OFFSET,
                                                     RADARBOARDPARAM_SUM_END)));
    ok = ok && write(root.filePath(QStringLiteral("fuzz_paramsetfile/whole_control_unit.set")),
                     paramFile(0xD400, 2, boardBlock(VORTABOARDPARAM_SIZE, VORTABOARDPARAM_CHECKSUM_OFFSET,
                                                     VORTABOARDPARAM_SUM_END)));
    ok = ok && write(root.filePath(QStringLiteral("fuzz_paramsetfile/whole_maintenance.set")),
                     paramFile(0xE301, 2, boardBlock(MAINTENANCEBOARDPARAM_SIZE, MAINTENANCEBOARDPARAM_CHECKSUM_OFFSET,
                                                     MAINTENANCEBOARDPARAM_SUM_END)));
    if (!ok) {
        std::fprintf(stderr, "vzfuzzseeds: cannot write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
