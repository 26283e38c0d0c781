#pragma once

#include "Decoding.h"
#include "Graphic.h"
#include "JpegPicture.h"
#include "WorkStop.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace pictures {

class DoorPicture;

// A game's pictures, and all the work for them: both files read beside the window, each
// once; each file decoded once, at the door size, in a lane, when a door that shows it is
// first drawn; their memory, taken from the program's budget (MemoryBudget.h); and one stop
// for all of it. The window makes one for each game; the next game's, or Exit, ends it, and
// what it still has at work is stopped and reaches nothing. The doors only show what it
// hands them (doorPicture), and draw the same decoded picture for the same file.
class GamePictures : public QObject {
    Q_OBJECT

public:
    enum File { goat = 0, car = 1 };

    // `read` is called on the window's thread as each file is read, or has failed, for the
    // window to show it in its doors.
    explicit GamePictures(std::function<void(File)> read, QObject* parent = nullptr);
    ~GamePictures() override;
    GamePictures(const GamePictures&) = delete;
    GamePictures& operator=(const GamePictures&) = delete;

    // Reads the file beside the window; a game reads both.
    void read(File file, const QString& fileName);
    // Whether a file of this game is still being read.
    bool reading() const { return unread_ > 0; }
    // Once both files are read, the first that failed, the goat's before the car's; null
    // before then. Told once both are read, the error box comes at the same moment whichever
    // is read first (the car stays unknown).
    std::exception_ptr firstFailure() const;
    // Whether the file was read into a picture.
    bool hasPicture(File file) const { return source(file).picture != nullptr; }
    // What a door shows of the file: drawn from the one decoding of it.
    std::unique_ptr<Graphic> doorPicture(File file);
    // The file's picture, for a look from outside; null until it is read.
    const JpegPicture* picture(File file) const { return source(file).picture.get(); }
    // Whether the file's decoding is out in a lane now.
    bool decoding(File file) const { return source(file).decoding != nullptr; }

private:
    friend class DoorPicture;
    struct Source {
        std::unique_ptr<JpegPicture> picture;
        std::exception_ptr failure;
        std::shared_ptr<Decoding> decoding;  // out in a lane
        std::vector<DoorPicture*> waiting;   // doors drawn and waiting for it
    };

    Source& source(File file) { return files_.at(static_cast<std::size_t>(file)); }
    const Source& source(File file) const { return files_.at(static_cast<std::size_t>(file)); }
    void fileRead(File file, std::unique_ptr<JpegPicture> picture, const std::exception_ptr& failure);
    // For the doors: drawn, gone.
    void draw(File file, QPainter& painter, const QRect& area, DoorPicture* door);
    void goneFrom(File file, DoorPicture* door);
    bool waits(File file, const DoorPicture* door) const;
    void startDecoding(File file, const QRect& area);
    void decoded(File file, const std::shared_ptr<Decoding>& done);
    std::uint64_t fileBytesHeld() const;

    std::function<void(File)> read_;
    WorkStop stop_; // every read and decoding of this game
    std::array<Source, 2> files_;
    int unread_ = 2;
};

// A door's view of one of its game's files: it draws what the game's one decoding of the
// file gives, and nothing once the game is over.
class DoorPicture final : public Graphic {
public:
    DoorPicture(GamePictures& game, GamePictures::File file);
    ~DoorPicture() override;
    DoorPicture(const DoorPicture&) = delete;
    DoorPicture& operator=(const DoorPicture&) = delete;

    void draw(QPainter& painter, const QRect& area) override;
    QRect drawnArea(const QRect& area) const override;
    bool waiting() const override;
    void whenChanged(std::function<void()> changed) override { changed_ = std::move(changed); }

    // The picture it shows, for a look from outside; null once the game is over.
    const JpegPicture* picture() const;

private:
    friend class GamePictures;
    void changed() const
    {
        if (changed_)
            changed_();
    }

    QPointer<GamePictures> game_;
    GamePictures::File file_;
    std::function<void()> changed_;
};

} // namespace pictures
