// The reference peer for the save codec tests: builds a record graph from a described graph and
// writes it with the binary formatter, reads a save and prints every field, and times both
// directions for the benchmark. The description and the printout share one line format:
//   obj <class>   .<field> <value> ... end   list <n> <values>   floats <n> <hex bits>...
//   int <n>   bool 0|1   float <hex bits>   double <hex bits>   enum <n>   str <escaped>   null
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class SaveFixture
{
    static string[] lines;
    static int next;
    static bool shareStrings = true;

    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 3 && args[0] == "write")
                return Write(args[1], args[2]);
            if (args.Length == 4 && args[0] == "write" && args[1] == "--unshared")
            {
                shareStrings = false;
                return Write(args[2], args[3]);
            }
            if (args.Length == 2 && args[0] == "read")
                return Read(args[1]);
            if (args.Length == 3 && args[0] == "bench")
                return Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
            Console.Error.WriteLine("usage: SaveFixture write [--unshared] DESCRIPTION OUT | read SAVE | bench SAVE ROUNDS");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("SaveFixture: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static int Write(string descriptionPath, string outPath)
    {
        lines = File.ReadAllLines(descriptionPath, new UTF8Encoding(false));
        next = 0;
        object root = ReadValue(typeof(object));
        using (var stream = File.Create(outPath))
            new BinaryFormatter().Serialize(stream, root);
        return 0;
    }

    static int Read(string savePath)
    {
        object root;
        using (var stream = File.OpenRead(savePath))
            root = new BinaryFormatter().Deserialize(stream);
        var text = new StringBuilder();
        Print(text, root);
        var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        stdout.Write(text.ToString());
        stdout.Flush();
        return 0;
    }

    static int Bench(string savePath, int rounds)
    {
        byte[] bytes = File.ReadAllBytes(savePath);
        var formatter = new BinaryFormatter();
        object root = formatter.Deserialize(new MemoryStream(bytes));
        var serialize = new List<double>();
        var deserialize = new List<double>();
        for (int round = -5; round < rounds; ++round)
        {
            var watch = Stopwatch.StartNew();
            var output = new MemoryStream();
            formatter.Serialize(output, root);
            double serializeNs = watch.Elapsed.TotalMilliseconds * 1e6;
            watch.Restart();
            formatter.Deserialize(new MemoryStream(bytes));
            double deserializeNs = watch.Elapsed.TotalMilliseconds * 1e6;
            if (round < 0)
                continue;
            serialize.Add(serializeNs);
            deserialize.Add(deserializeNs);
        }
        Console.WriteLine("bytes " + bytes.Length);
        Console.WriteLine("serialize_ns " + Median(serialize).ToString("F0", CultureInfo.InvariantCulture));
        Console.WriteLine("deserialize_ns " + Median(deserialize).ToString("F0", CultureInfo.InvariantCulture));
        return 0;
    }

    static double Median(List<double> values)
    {
        values.Sort();
        return values[values.Count / 2];
    }

    // Fields in the order the formatter writes them: the class's own fields, then its bases'.
    static IEnumerable<FieldInfo> FieldsOf(Type type)
    {
        for (Type t = type; t != null && t != typeof(object); t = t.BaseType)
            foreach (var field in t.GetFields(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly)
                                   .OrderBy(f => f.MetadataToken))
                yield return field;
    }

    static string NextLine()
    {
        if (next >= lines.Length)
            throw new InvalidDataException("description ends early");
        return lines[next++];
    }

    static object ReadValue(Type declared)
    {
        string line = NextLine();
        int space = line.IndexOf(' ');
        string kind = space < 0 ? line : line.Substring(0, space);
        string rest = space < 0 ? "" : line.Substring(space + 1);
        switch (kind)
        {
            case "null": return null;
            case "int": return int.Parse(rest, CultureInfo.InvariantCulture);
            case "bool": return rest == "1";
            case "float": return SingleFromBits(rest);
            case "double": return BitConverter.Int64BitsToDouble(long.Parse(rest, NumberStyles.HexNumber));
            case "enum": return Enum.ToObject(declared, int.Parse(rest, CultureInfo.InvariantCulture));
            case "str":
            {
                string text = Unescape(rest);
                return shareStrings ? String.Intern(text) : new string(text.ToCharArray());
            }
            case "floats":
            {
                string[] parts = rest.Split(' ');
                var array = new float[int.Parse(parts[0], CultureInfo.InvariantCulture)];
                for (int i = 0; i < array.Length; ++i)
                    array[i] = SingleFromBits(parts[i + 1]);
                return array;
            }
            case "list":
            {
                var list = (IList)Activator.CreateInstance(declared);
                Type element = declared.GetGenericArguments()[0];
                int count = int.Parse(rest, CultureInfo.InvariantCulture);
                for (int i = 0; i < count; ++i)
                    list.Add(ReadValue(element));
                return list;
            }
            case "obj":
            {
                Type type = typeof(SaveData).Assembly.GetType(rest, true);
                object record = Activator.CreateInstance(type);
                for (string field = NextLine(); field != "end"; field = NextLine())
                {
                    FieldInfo info = type.GetField(field.Substring(1));
                    if (!field.StartsWith(".") || info == null)
                        throw new InvalidDataException("line " + next + ": no field " + field + " in " + rest);
                    info.SetValue(record, ReadValue(info.FieldType));
                }
                return record;
            }
        }
        throw new InvalidDataException("line " + next + ": cannot read '" + line + "'");
    }

    static void Print(StringBuilder text, object value)
    {
        if (value == null)
            text.Append("null\n");
        else if (value is int)
            text.Append("int ").Append(((int)value).ToString(CultureInfo.InvariantCulture)).Append('\n');
        else if (value is bool)
            text.Append((bool)value ? "bool 1\n" : "bool 0\n");
        else if (value is float)
            text.Append("float ").Append(SingleBits((float)value)).Append('\n');
        else if (value is double)
            text.Append("double ").Append(BitConverter.DoubleToInt64Bits((double)value).ToString("x16")).Append('\n');
        else if (value is SaveDataVersion)
            text.Append("enum ").Append(((int)(SaveDataVersion)value).ToString(CultureInfo.InvariantCulture)).Append('\n');
        else if (value is string)
            text.Append("str ").Append(Escape((string)value)).Append('\n');
        else if (value is float[])
        {
            var array = (float[])value;
            text.Append("floats ").Append(array.Length.ToString(CultureInfo.InvariantCulture));
            foreach (float f in array)
                text.Append(' ').Append(SingleBits(f));
            text.Append('\n');
        }
        else if (value is IList)
        {
            var list = (IList)value;
            text.Append("list ").Append(list.Count.ToString(CultureInfo.InvariantCulture)).Append('\n');
            foreach (object element in list)
                Print(text, element);
        }
        else
            PrintRecord(text, value);
    }

    static void PrintRecord(StringBuilder text, object value)
    {
        text.Append("obj ").Append(value.GetType().FullName).Append('\n');
        foreach (FieldInfo field in FieldsOf(value.GetType()))
        {
            text.Append('.').Append(field.Name).Append('\n');
            Print(text, field.GetValue(value));
        }
        text.Append("end\n");
    }

    static float SingleFromBits(string hex)
    {
        return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(hex, NumberStyles.HexNumber)), 0);
    }

    static string SingleBits(float f)
    {
        return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
    }

    static string Escape(string s)
    {
        return s.Replace("\\", "\\\\").Replace("\n", "\\n").Replace("\r", "\\r");
    }

    static string Unescape(string s)
    {
        var text = new StringBuilder();
        for (int i = 0; i < s.Length; ++i)
        {
            if (s[i] != '\\' || i + 1 == s.Length)
            {
                text.Append(s[i]);
                continue;
            }
            char c = s[++i];
            text.Append(c == 'n' ? '\n' : c == 'r' ? '\r' : c);
        }
        return text.ToString();
    }
}
