<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv" sourcelanguage="en">
<context>
    <name>TZodov</name>
    <message>
        <source>Choose a door:</source>
        <comment>the prompt before the first pick, in large bold letters</comment>
        <translation>Välj en dörr:</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <comment>the letter after &amp; is underlined and is the key that ends the game</comment>
        <translation>&amp;Avsluta</translation>
    </message>
    <message>
        <source>Statistics:</source>
        <comment>heading of the tally</comment>
        <translation>Statistik:</translation>
    </message>
    <message>
        <source>Won games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Vunna</translation>
    </message>
    <message>
        <source>Wanna Change?</source>
        <comment>the host asks whether the player picks the other closed door; large bold letters</comment>
        <translation>Byta dörr?</translation>
    </message>
    <message>
        <source>Lost games</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Förlorade</translation>
    </message>
    <message>
        <source>Total games:</source>
        <comment>tally label; the number stands right after it, so keep it short</comment>
        <translation>Totalt:</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>button that clears the tally; it is narrow</comment>
        <translation>Nollställ</translation>
    </message>
    <message>
        <source>Door1</source>
        <comment>caption of the first door; the digit is the key that picks it</comment>
        <translation>Dörr 1</translation>
    </message>
    <message>
        <source>Door2</source>
        <comment>caption of the second door; the digit is the key that picks it</comment>
        <translation>Dörr 2</translation>
    </message>
    <message>
        <source>Door3</source>
        <comment>caption of the third door; the digit is the key that picks it</comment>
        <translation>Dörr 3</translation>
    </message>
    <message>
        <source>You win!</source>
        <translation>Du vann!</translation>
    </message>
    <message>
        <source>You loose!</source>
        <translation>Du förlorade!</translation>
    </message>
    <message>
        <source>Goat</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Get</translation>
    </message>
    <message>
        <source>Car</source>
        <comment>what a screen reader reads of an opened door&apos;s picture</comment>
        <translation>Bil</translation>
    </message>
    <message>
        <source>Picked</source>
        <comment>a screen reader&apos;s description of the door the player picked first</comment>
        <translation>Vald</translation>
    </message>
    <message>
        <source>%1 opened: %2.</source>
        <comment>%1 is the door&apos;s caption, %2 what it shows (Goat or Car)</comment>
        <translation>%1 öppnad: %2.</translation>
    </message>
    <message>
        <source>%1 opened.</source>
        <comment>%1 is the door&apos;s caption; its picture could not be loaded</comment>
        <translation>%1 öppnad.</translation>
    </message>
    <message>
        <source>Statistics reset.</source>
        <comment>told to a screen reader when Reset Statistics is clicked</comment>
        <translation>Statistiken nollställd.</translation>
    </message>
    <message>
        <source>Reset Statistics</source>
        <comment>what a screen reader says of the button that clears the tally: the whole name, however short its caption is</comment>
        <translation>Nollställ statistiken</translation>
    </message>
    <message>
        <source>Exit</source>
        <comment>what a screen reader says of the button that ends the game: the whole name, with no letter marked</comment>
        <translation>Avsluta</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>Press</source>
        <comment>the action that clicks a door or a button</comment>
        <translation>Tryck</translation>
    </message>
    <message>
        <source>Triggers the action</source>
        <comment>what the action that clicks a door or a button does</comment>
        <translation>Utlöser åtgärden</translation>
    </message>
</context>
<context>
    <name>pictures</name>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-fel #%1</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Slut på minne</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Kan inte öppna filen ”%1”. %2</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; takes too long to draw</source>
        <translation>Bilden ”%1” tar för lång tid att rita</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Läsfel i dataström</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1)</source>
        <translation>Okänd filändelse för bild (.%1)</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Filen eller katalogen finns inte</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Åtkomst nekas</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Är en katalog</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Inte en katalog</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>För många nivåer av symboliska länkar</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Filnamnet är för långt</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>In-/utmatningsfel</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>För många öppna filer</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Enheten eller adressen finns inte</translation>
    </message>
</context>
<context>
    <name>reporting</name>
    <message>
        <source>The program met an unexpected error</source>
        <translation>Ett oväntat fel uppstod i programmet</translation>
    </message>
</context>
</TS>
