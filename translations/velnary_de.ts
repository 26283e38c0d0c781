<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TZodov</name>
    <message>
        <source>Choose a door:</source>
        <comment>the prompt before the first pick, in large bold letters</comment>
        <translation>Wähle eine Tür:</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <comment>the letter after &amp; is underlined and is the key that ends the game</comment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <comment>heading of the tally</comment>
        <translation>Statistik:</translation>
    </message>
    <message>
        <source>Won games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Wanna Change?</source>
        <comment>the host asks whether the player picks the other closed door; large bold letters</comment>
        <translation>Tür wechseln?</translation>
    </message>
    <message>
        <source>Lost games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Total games:</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>button that clears the tally; it is narrow</comment>
        <translation>Statistik löschen</translation>
    </message>
    <message>
        <source>Door1</source>
        <comment>caption of the first door; the digit is the key that picks it</comment>
        <translation>Tür 1</translation>
    </message>
    <message>
        <source>Door2</source>
        <comment>caption of the second door; the digit is the key that picks it</comment>
        <translation>Tür 2</translation>
    </message>
    <message>
        <source>Door3</source>
        <comment>caption of the third door; the digit is the key that picks it</comment>
        <translation>Tür 3</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>Gewonnen!</translation>
    </message>
    <message>
        <source>You loose!</source>
        <translation>Verloren!</translation>
    </message>
    <message>
        <source>Goat</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Ziege</translation>
    </message>
    <message>
        <source>Car</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Picked</source>
        <comment>a screen reader&apos;s description of the door the player picked first</comment>
        <translation>Gewählt</translation>
    </message>
    <message>
        <source>%1 opened: %2.</source>
        <comment>%1 is the door&apos;s caption, %2 what it shows (Goat or Car)</comment>
        <translation>%1 geöffnet: %2.</translation>
    </message>
    <message>
        <source>%1 opened.</source>
        <comment>%1 is the door&apos;s caption; its picture could not be loaded</comment>
        <translation>%1 geöffnet.</translation>
    </message>
    <message>
        <source>Statistics reset.</source>
        <comment>told to a screen reader when Reset Statistics is clicked</comment>
        <translation>Statistik gelöscht.</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>what a screen reader says of the button that clears the tally: the whole name, however short its caption is</comment>
        <translation>Statistik zurücksetzen</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>what a screen reader says of the button that ends the game: the whole name, with no letter marked</comment>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Press</source>
        <comment>the action that clicks a door or a button</comment>
        <translation>Drücken</translation>
    </message>
    <message>
        <source>Triggers the action</source>
        <comment>what the action that clicks a door or a button does</comment>
        <translation>Aktion auslösen</translation>
    </message>
</context>
<context>
    <name>pictures</name>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-Fehler #%1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; takes too long to draw</source>
        <translation>Das Bild „%1“ braucht zu lange zum Zeichnen</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Fehler beim Lesen des Datenstroms</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Unbekannte Dateiendung für Bilder (.%1)</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen aus symbolischen Links</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Der Dateiname ist zu lang</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Eingabe-/Ausgabefehler</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Kein solches Gerät oder keine solche Adresse</translation>
    </message>
</context>
<context>
    <name>reporting</name>
    <message>
        <source>The program met an unexpected error</source>
        <translation>Im Programm ist ein unerwarteter Fehler aufgetreten</translation>
    </message>
</context>
</TS>
