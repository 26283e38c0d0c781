<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>TZodov</name>
    <message>
        <source>Choose a door:</source>
        <comment>the prompt before the first pick, in large bold letters</comment>
        <translation>Выберите дверь:</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <comment>the letter after &amp; is underlined and is the key that ends the game</comment>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <comment>heading of the tally</comment>
        <translation>Статистика:</translation>
    </message>
    <message>
        <source>Won games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Выиграно</translation>
    </message>
    <message>
        <source>Wanna Change?</source>
        <comment>the host asks whether the player picks the other closed door; large bold letters</comment>
        <translation>Смените дверь?</translation>
    </message>
    <message>
        <source>Lost games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Проиграно</translation>
    </message>
    <message>
        <source>Total games:</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Всего:</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>button that clears the tally; it is narrow</comment>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Door1</source>
        <comment>caption of the first door; the digit is the key that picks it</comment>
        <translation>Дверь 1</translation>
    </message>
    <message>
        <source>Door2</source>
        <comment>caption of the second door; the digit is the key that picks it</comment>
        <translation>Дверь 2</translation>
    </message>
    <message>
        <source>Door3</source>
        <comment>caption of the third door; the digit is the key that picks it</comment>
        <translation>Дверь 3</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>Вы выиграли!</translation>
    </message>
    <message>
        <source>You loose!</source>
        <translation>Вы проиграли!</translation>
    </message>
    <message>
        <source>Goat</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Коза</translation>
    </message>
    <message>
        <source>Car</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Автомобиль</translation>
    </message>
    <message>
        <source>Picked</source>
        <comment>a screen reader&apos;s description of the door the player picked first</comment>
        <translation>Выбрана</translation>
    </message>
    <message>
        <source>%1 opened: %2.</source>
        <comment>%1 is the door&apos;s caption, %2 what it shows (Goat or Car)</comment>
        <translation>%1 открыта: %2.</translation>
    </message>
    <message>
        <source>%1 opened.</source>
        <comment>%1 is the door&apos;s caption; its picture could not be loaded</comment>
        <translation>%1 открыта.</translation>
    </message>
    <message>
        <source>Statistics reset.</source>
        <comment>told to a screen reader when Reset Statistics is clicked</comment>
        <translation>Статистика сброшена.</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>what a screen reader says of the button that clears the tally: the whole name, however short its caption is</comment>
        <translation>Сбросить статистику</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>what a screen reader says of the button that ends the game: the whole name, with no letter marked</comment>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Press</source>
        <comment>the action that clicks a door or a button</comment>
        <translation>Нажать</translation>
    </message>
    <message>
        <source>Triggers the action</source>
        <comment>what the action that clicks a door or a button does</comment>
        <translation>Выполнить действие</translation>
    </message>
</context>
<context>
    <name>pictures</name>
    <message>
        <source>JPEG error #%1</source>
        <translation>Ошибка JPEG #%1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Недостаточно памяти</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Не удаётся открыть файл «%1». %2</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; takes too long to draw</source>
        <translation>Изображение «%1» рисуется слишком долго</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Ошибка чтения потока</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Неизвестное расширение файла изображения (.%1)</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Нет такого файла или каталога</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Отказано в доступе</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Это каталог</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Это не каталог</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Слишком много уровней символьных ссылок</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Слишком длинное имя файла</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ошибка ввода/вывода</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Слишком много открытых файлов</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Нет такого устройства или адреса</translation>
    </message>
</context>
<context>
    <name>reporting</name>
    <message>
        <source>The program met an unexpected error</source>
        <translation>В программе произошла непредвиденная ошибка</translation>
    </message>
</context>
</TS>
