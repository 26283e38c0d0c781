<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>TZodov</name>
    <message>
        <source>Choose a door:</source>
        <comment>the prompt before the first pick, in large bold letters</comment>
        <translation>Kies een deur:</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <comment>the letter after &amp; is underlined and is the key that ends the game</comment>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <comment>heading of the tally</comment>
        <translation>Statistieken:</translation>
    </message>
    <message>
        <source>Won games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Wanna Change?</source>
        <comment>the host asks whether the player picks the other closed door; large bold letters</comment>
        <translation>Wisselen?</translation>
    </message>
    <message>
        <source>Lost games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Total games:</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Totaal:</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>button that clears the tally; it is narrow</comment>
        <translation>Op nul zetten</translation>
    </message>
    <message>
        <source>Door1</source>
        <comment>caption of the first door; the digit is the key that picks it</comment>
        <translation>Deur 1</translation>
    </message>
    <message>
        <source>Door2</source>
        <comment>caption of the second door; the digit is the key that picks it</comment>
        <translation>Deur 2</translation>
    </message>
    <message>
        <source>Door3</source>
        <comment>caption of the third door; the digit is the key that picks it</comment>
        <translation>Deur 3</translation>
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
        <translation>Geit</translation>
    </message>
    <message>
        <source>Car</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Picked</source>
        <comment>a screen reader&apos;s description of the door the player picked first</comment>
        <translation>Gekozen</translation>
    </message>
    <message>
        <source>%1 opened: %2.</source>
        <comment>%1 is the door&apos;s caption, %2 what it shows (Goat or Car)</comment>
        <translation>%1 geopend: %2.</translation>
    </message>
    <message>
        <source>%1 opened.</source>
        <comment>%1 is the door&apos;s caption; its picture could not be loaded</comment>
        <translation>%1 geopend.</translation>
    </message>
    <message>
        <source>Statistics reset.</source>
        <comment>told to a screen reader when Reset Statistics is clicked</comment>
        <translation>Statistieken op nul gezet.</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>what a screen reader says of the button that clears the tally: the whole name, however short its caption is</comment>
        <translation>Statistieken op nul zetten</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>what a screen reader says of the button that ends the game: the whole name, with no letter marked</comment>
        <translation>Afsluiten</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Press</source>
        <comment>the action that clicks a door or a button</comment>
        <translation>Indrukken</translation>
    </message>
    <message>
        <source>Triggers the action</source>
        <comment>what the action that clicks a door or a button does</comment>
        <translation>Zet de actie in werking</translation>
    </message>
</context>
<context>
    <name>pictures</name>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-fout #%1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Onvoldoende geheugen</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Kan bestand ‘%1’ niet openen. %2</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; takes too long to draw</source>
        <translation>Het tekenen van de afbeelding ‘%1’ duurt te lang</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Leesfout in gegevensstroom</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Onbekende extensie voor afbeeldingsbestand (.%1)</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Bestand of map bestaat niet</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Toegang geweigerd</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Is een map</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Is geen map</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Te veel niveaus van symbolische koppelingen</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Bestandsnaam is te lang</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Invoer-/uitvoerfout</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Te veel open bestanden</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Apparaat of adres bestaat niet</translation>
    </message>
</context>
<context>
    <name>reporting</name>
    <message>
        <source>The program met an unexpected error</source>
        <translation>Het programma stuitte op een onverwachte fout</translation>
    </message>
</context>
</TS>
