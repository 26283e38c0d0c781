#include "GamePictures.h"

#include "MemoryBudget.h"
#include "PictureLanes.h"

#include <algorithm>
#include <utility>

namespace pictures {

GamePictures::GamePictures(std::function<void(File)> read, QObject* parent) : QObject(parent), read_(std::move(read)) {}

GamePictures::~GamePictures()
{
    // The game is over: nothing is read or decoded on for it, and nothing of it reaches a
    // door (what is still out finds this gone).
    stop_.requestStop();
    for (Source& file : files_) {
        if (file.decoding)
            file.decoding->stop().requestStop();
    }
    MemoryBudget::program().wake();
}

void GamePictures::read(File file, const QString& fileName)
{
    readBeside(fileName, stop_, this, [this, file](ReadPicture& read) {
        fileRead(file, std::move(read.picture), read.failure);
    });
}

void GamePictures::fileRead(File file, std::unique_ptr<JpegPicture> picture, const std::exception_ptr& failure)
{
    Source& read = source(file);
    read.picture = std::move(picture);
    read.failure = failure;
    --unread_;
    read_(file);
}

std::exception_ptr GamePictures::firstFailure() const
{
    if (reading())
        return nullptr;
    for (const Source& file : files_) {
        if (file.failure)
            return file.failure;
    }
    return nullptr;
}

std::unique_ptr<Graphic> GamePictures::doorPicture(File file)
{
    return std::make_unique<DoorPicture>(*this, file);
}

// A door is drawn only where no cover stands over it: its file is decoded the first time a
// door that shows it is drawn, and every door that shows it draws that one decoding.
void GamePictures::draw(File file, QPainter& painter, const QRect& area, DoorPicture* door)
{
    Source& shown = source(file);
    if (!shown.picture)
        return;
    if (!waits(file, door))
        shown.waiting.push_back(door);
    if (!shown.decoding)
        startDecoding(file, area);
    if (shown.decoding)
        return; // the empty door until its picture is ready
    std::erase(shown.waiting, door);
    shown.picture->drawDecoded(painter, area);
}

bool GamePictures::waits(File file, const DoorPicture* door) const
{
    const std::vector<DoorPicture*>& waiting = source(file).waiting;
    return std::find(waiting.begin(), waiting.end(), door) != waiting.end();
}

// Where the lane cannot be had (no memory to queue it), the error is told and the next
// drawing tries again: the decoding never runs on the window's thread.
void GamePictures::startDecoding(File file, const QRect& area)
{
    Source& shown = source(file);
    std::shared_ptr<Decoding> decoding = shown.picture->takeDecoding(area, fileBytesHeld());
    if (!decoding)
        return;
    try {
        decodeBeside(decoding, this, [this, file, decoding] { decoded(file, decoding); });
    } catch (...) {
        shown.picture->finishDecoding(*decoding); // never run
        throw;
    }
    shown.decoding = std::move(decoding);
}

void GamePictures::decoded(File file, const std::shared_ptr<Decoding>& done)
{
    Source& shown = source(file);
    if (shown.decoding != done)
        return;
    shown.decoding.reset();
    shown.picture->finishDecoding(*done);
    // Drawn now, what it came to told by the first of them; a stopped decoding is taken up
    // again only if a door waits for it since.
    for (DoorPicture* door : std::exchange(shown.waiting, {}))
        door->changed();
}

// A door that no longer shows the file, replaced or gone, waits for nothing: a decoding no
// door waits for any more is stopped.
void GamePictures::goneFrom(File file, DoorPicture* door)
{
    Source& shown = source(file);
    std::erase(shown.waiting, door);
    if (shown.decoding && shown.waiting.empty()) {
        shown.decoding->stop().requestStop();
        MemoryBudget::program().wake();
    }
}

// The bytes of this game's files read so far, which stay held while it lasts.
std::uint64_t GamePictures::fileBytesHeld() const
{
    std::uint64_t held = 0;
    for (const Source& file : files_) {
        if (file.picture)
            held += file.picture->fileBytes().size();
    }
    return held;
}

DoorPicture::DoorPicture(GamePictures& game, GamePictures::File file) : game_(&game), file_(file) {}

DoorPicture::~DoorPicture()
{
    if (game_)
        game_->goneFrom(file_, this);
}

void DoorPicture::draw(QPainter& painter, const QRect& area)
{
    if (game_)
        game_->draw(file_, painter, area, this);
}

QRect DoorPicture::drawnArea(const QRect& area) const
{
    const JpegPicture* shown = picture();
    return shown ? shown->drawnArea(area) : QRect();
}

bool DoorPicture::waiting() const
{
    return game_ && game_->decoding(file_) && game_->waits(file_, this);
}

const JpegPicture* DoorPicture::picture() const
{
    return game_ ? game_->picture(file_) : nullptr;
}

} // namespace pictures
