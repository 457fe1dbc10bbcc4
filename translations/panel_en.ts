<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CCLostGrid</name>
    <message>
        <source>原消息链接</source>
        <translation>Original message link</translation>
    </message>
    <message>
        <source>目标频道-邻近消息链接</source>
        <translation>Destination channel - nearby message link</translation>
    </message>
    <message>
        <source>最后更新时间</source>
        <translation>Last updated</translation>
    </message>
    <message>
        <source>双击可复制链接</source>
        <translation>Double-click to copy the link</translation>
    </message>
    <message>
        <source>双击可复制链接
</source>
        <translation>Double-click to copy the link
</translation>
    </message>
</context>
<context>
    <name>CCUrlGrid</name>
    <message>
        <source>消息链接</source>
        <translation>Message link</translation>
    </message>
    <message>
        <source>最后更新时间</source>
        <translation>Last updated</translation>
    </message>
    <message>
        <source>无效链接</source>
        <translation>Invalid link</translation>
    </message>
    <message>
        <source>双击可复制链接</source>
        <translation>Double-click to copy the link</translation>
    </message>
</context>
<context>
    <name>DesktopNotices</name>
    <message>
        <source>显示</source>
        <translation>Show</translation>
    </message>
</context>
<context>
    <name>DlgAuthCode</name>
    <message>
        <source>验证码输入窗</source>
        <translation>Login code</translation>
    </message>
    <message>
        <source>请输入您在telegram上收到的验证码(authcode):</source>
        <translation>Enter the login code Telegram sent you (authcode):</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgButton</name>
    <message>
        <source>按钮标题</source>
        <translation>Button text</translation>
    </message>
    <message>
        <source>按钮链接</source>
        <translation>Button link</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请填写按钮标题</source>
        <translation>Please fill in the button text</translation>
    </message>
    <message>
        <source>请填写按钮链接</source>
        <translation>Please fill in the button link</translation>
    </message>
</context>
<context>
    <name>DlgChatWarnBase</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>群组标题</source>
        <translation>Chat title</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DlgHisStartEnd</name>
    <message>
        <source>爬取条件-设置窗</source>
        <translation>Crawl conditions</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>DlgJoinChat</name>
    <message>
        <source>请输入邀请链接(或群公开链接):</source>
        <translation>Enter an invite link (or the chat&apos;s public link):</translation>
    </message>
    <message>
        <source>请输入群的（外部）s公开链接或群的邀请链接</source>
        <translation>Enter the chat&apos;s (external) public link or an invite link</translation>
    </message>
</context>
<context>
    <name>DlgKeywords</name>
    <message>
        <source>排除关键字管理</source>
        <translation>Excluded keywords</translation>
    </message>
    <message>
        <source>包含关键字管理</source>
        <translation>Required keywords</translation>
    </message>
    <message>
        <source>排除关键字</source>
        <translation>Excluded keywords</translation>
    </message>
    <message>
        <source>消息中含有以下任意一个关键字时，该消息将被忽略。</source>
        <translation>Messages containing any of the following keywords are ignored.</translation>
    </message>
    <message>
        <source>消息中含有以下任意一个关键字时，该消息才会被处理；其它消息不做分析。</source>
        <translation>Only messages containing one of the following keywords are processed; other messages are not examined.</translation>
    </message>
    <message>
        <source>

每行填写一个关键字，不要留空行；
关键字中可以使用通配符：
  /**/ 代表任意多个字符，尽可能多地匹配；
  /*/ 代表任意多个字符，匹配到第一个能对上的位置为止；
  /?/ 代表一个字符。</source>
        <translation>

One keyword per line, no empty lines;
keywords may use wildcards:
  /**/ any number of characters, as many as possible;
  /*/ any number of characters, up to the first place that fits;
  /?/ exactly one character.</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgLastLost</name>
    <message>
        <source>同步失败消息管理</source>
        <translation>Messages that failed to sync</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>刷新当前频道数据</source>
        <translation>Refresh the data of the selected channel</translation>
    </message>
    <message>
        <source>✋ 手动指定同步</source>
        <translation>✋ Sync by hand</translation>
    </message>
    <message>
        <source>输入回复区的url或回复区主消息的url,以触发自动同步，须已登录</source>
        <translation>Enter the link of a reply, or of the post it replies to, to start its sync; requires login</translation>
    </message>
    <message>
        <source>✝️  重新生成消息链接</source>
        <translation>✝️  Regenerate message link</translation>
    </message>
    <message>
        <source>当消息链接不存在时重新生成</source>
        <translation>Regenerate the message link when it is missing</translation>
    </message>
    <message>
        <source>❌  删除</source>
        <translation>❌  Delete</translation>
    </message>
    <message>
        <source>删除当前选择的一条记录</source>
        <translation>Delete the selected record</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>  无法继续，还没有选择行 </source>
        <translation>  Cannot continue: no row is selected </translation>
    </message>
    <message>
        <source>  无法继续，错误的初始化数据 </source>
        <translation>  Cannot continue: wrong initial data </translation>
    </message>
</context>
<context>
    <name>DlgLost</name>
    <message>
        <source>新id获取失败-消息管理</source>
        <translation>Messages without a new id</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>刷新当前频道数据</source>
        <translation>Refresh the data of the selected channel</translation>
    </message>
    <message>
        <source>✋ 手动指定对应</source>
        <translation>✋ Match by hand</translation>
    </message>
    <message>
        <source>手动指定对应来源-目标id对应关系</source>
        <translation>Match source and destination ids by hand</translation>
    </message>
    <message>
        <source>❌  删除</source>
        <translation>❌  Delete</translation>
    </message>
    <message>
        <source>直接删除当前选择的一条记录</source>
        <translation>Delete the selected record right away</translation>
    </message>
</context>
<context>
    <name>DlgLostBase</name>
    <message>
        <source>群列表</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>同步失败url</source>
        <translation>Failed sync link</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请先选择左侧的频道</source>
        <translation>Select a channel on the left first</translation>
    </message>
    <message>
        <source>获取新id失败url</source>
        <translation>Link without a new id</translation>
    </message>
</context>
<context>
    <name>DlgManualDiscussStep</name>
    <message>
        <source>输入窗</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>请输入来源频道消息链接(切勿指定正在爬取的那条消息):</source>
        <translation>Source channel message link (never the message being crawled right now):</translation>
    </message>
    <message>
        <source>📌 请输入来源频道爬取到的那条消息链接(可以为空):</source>
        <translation>📌 Link of the crawled source channel message (may be empty):</translation>
    </message>
    <message>
        <source>来源频道讨论区（评论区）中的消息链接，可以为空；
为空时，来源消息的所有回复都会同步到目标群；
不为空时，从该链接开始同步</source>
        <translation>A message link from the source channel&apos;s discussion (comments), may be empty;
when empty, every reply to the source message is synced to the destination chat;
otherwise syncing starts from that link</translation>
    </message>
    <message>
        <source>请输入目标频道消息链接:</source>
        <translation>Destination channel message link:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>请填写来源频道消息链接</source>
        <translation>Please fill in the source channel message link</translation>
    </message>
    <message>
        <source>请填写目标频道消息链接</source>
        <translation>Please fill in the destination channel message link</translation>
    </message>
</context>
<context>
    <name>DlgMarkdownChoice</name>
    <message>
        <source>markdown日志选择</source>
        <translation>Choose a markdown log entry</translation>
    </message>
    <message>
        <source>待选择的内容:</source>
        <translation>Entries to choose from:</translation>
    </message>
    <message>
        <source>过滤</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgNotifySettings</name>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>界面语言的更改在下次启动本程序时生效。</source>
        <translation>A change of language applies the next time the panel starts.</translation>
    </message>
    <message>
        <source>发送桌面通知</source>
        <translation>Desktop notices</translation>
    </message>
    <message>
        <source>关闭窗口后程序在托盘中继续运行；从托盘菜单“💃🏻 退出”结束程序。</source>
        <translation>After the window closes the panel keeps running in the tray; quit it with &quot;💃🏻 Quit&quot; in the tray menu.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>通知设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>后台服务断开与重新连接</source>
        <translation>The service disconnects or reconnects</translation>
    </message>
    <message>
        <source>需要登录（电话号码、验证码或二次验证密码）</source>
        <translation>A login is needed (phone number, login code or two-step password)</translation>
    </message>
    <message>
        <source>服务已停止</source>
        <translation>A service stopped</translation>
    </message>
    <message>
        <source>服务报告错误（每个服务每分钟最多一条）</source>
        <translation>A service reports errors (at most one notice per service a minute)</translation>
    </message>
    <message>
        <source>关闭窗口时最小化到托盘</source>
        <translation>Minimize to the tray when the window closes</translation>
    </message>
</context>
<context>
    <name>DlgPassword</name>
    <message>
        <source>密码输入窗</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>请输入您二次验证密码:</source>
        <translation>Enter your two-step verification password:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgPhone</name>
    <message>
        <source>登录窗</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>电话号码</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>请输入带国家区号的电话号码，如: +8613912345678</source>
        <translation>Enter the phone number with its country code, e.g. +8613912345678</translation>
    </message>
    <message>
        <source>开始登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>🌐设置代理</source>
        <translation>🌐Proxy</translation>
    </message>
    <message>
        <source>在限制访问区域登录时，请设置vpn或其它的mtp代理</source>
        <translation>When logging in from a region with restricted access, set up a VPN or an MTProto proxy</translation>
    </message>
</context>
<context>
    <name>DlgProxy</name>
    <message>
        <source>代理设置</source>
        <translation>Proxy settings</translation>
    </message>
    <message>
        <source>http代理</source>
        <translation>HTTP proxy</translation>
    </message>
    <message>
        <source>socks5代理</source>
        <translation>SOCKS5 proxy</translation>
    </message>
    <message>
        <source>mtp代理</source>
        <translation>MTProto proxy</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>端口必须是 1 到 65535 之间的数字</source>
        <translation>The port must be a number from 1 to 65535</translation>
    </message>
    <message>
        <source>MTP 代理需要填写 ip地址、端口和 secret</source>
        <translation>An MTProto proxy needs the IP address, the port and the secret</translation>
    </message>
</context>
<context>
    <name>DlgProxyChoice</name>
    <message>
        <source>代理设置[若使用机器人功能，请务必设置一个http代理]</source>
        <translation>Proxy settings [the button bot needs an HTTP proxy]</translation>
    </message>
    <message>
        <source>代理设置完成后，必须勾选代理，代理才能生效</source>
        <translation>Tick a proxy once it is set up, or it is not used</translation>
    </message>
    <message>
        <source>代理列表</source>
        <translation>Proxies</translation>
    </message>
    <message>
        <source>请勾选要使用的代理
不勾选任何代理时，登录不使用代理
首次启动时，如果不需要代理，直接点击【确定】即可，以后不再自动显示本窗口</source>
        <translation>Tick the proxy to use
With no proxy ticked, the login uses no proxy
On the first start, if you need no proxy, just click [OK]; this window then no longer opens by itself</translation>
    </message>
    <message>
        <source>添加代理</source>
        <translation>Add proxy</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>无法为无法读取的代理文件保留副本：%1</source>
        <translation>Cannot keep a copy of the unreadable proxy file: %1</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>代理列表没有保存到 %1（%2），原文件保持不变。</source>
        <translation>The proxy list was not saved to %1 (%2); the file was left as it was.</translation>
    </message>
    <message>
        <source>原代理文件 %1 无法读取，已将它另存为 %2，然后写入了新的代理列表。</source>
        <translation>The proxy file %1 could not be read; it was kept as %2, and the new proxy list was written.</translation>
    </message>
</context>
<context>
    <name>DlgReplace</name>
    <message>
        <source>替换规则编辑</source>
        <translation>Edit replace rule</translation>
    </message>
    <message>
        <source>头部加入内容</source>
        <translation>Add at the start</translation>
    </message>
    <message>
        <source>尾部加入内容</source>
        <translation>Add at the end</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>替换规则</source>
        <translation>Replace rule</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgReplaceBatchTest</name>
    <message>
        <source>替换规则-批量测试</source>
        <translation>Replace rules - batch test</translation>
    </message>
    <message>
        <source>需要替换的内容:</source>
        <translation>Text to replace:</translation>
    </message>
    <message>
        <source>选择替换内容</source>
        <translation>Choose text</translation>
    </message>
    <message>
        <source>从系统中的markdown日志中选择需要替换的内容</source>
        <translation>Choose the text to replace from the markdown log</translation>
    </message>
    <message>
        <source>清空替换内容</source>
        <translation>Clear text</translation>
    </message>
    <message>
        <source>⚡️ 执行替换</source>
        <translation>⚡️ Run replace</translation>
    </message>
    <message>
        <source>复制结果到剪贴板</source>
        <translation>Copy result to clipboard</translation>
    </message>
    <message>
        <source>发送测试</source>
        <translation>Send test</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>替换后的结果:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>单步执行日志</source>
        <translation>Step log</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>  还没有替换的结果，无法发送 </source>
        <translation>  No result yet, nothing to send </translation>
    </message>
</context>
<context>
    <name>DlgRestoreCfg</name>
    <message>
        <source>文件选择</source>
        <translation>Choose a file</translation>
    </message>
    <message>
        <source>请选择需要恢复的文件</source>
        <translation>Choose the file to restore</translation>
    </message>
    <message>
        <source>备份文件</source>
        <translation>Backup file</translation>
    </message>
    <message>
        <source>文件大小</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DlgSendProgress</name>
    <message>
        <source>发送进度查看</source>
        <translation>Send progress</translation>
    </message>
    <message>
        <source>发送进度管理-查看</source>
        <translation>Send progress - view</translation>
    </message>
    <message>
        <source>群组列表</source>
        <translation>Chats</translation>
    </message>
    <message>
        <source>模糊搜索</source>
        <translation>Fuzzy search</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DlgSlowChatBase</name>
    <message>
        <source>限速转发设置</source>
        <translation>Send rate</translation>
    </message>
    <message>
        <source>群(频道/机器人/联系人)</source>
        <translation>Chat (channel/bot/contact)</translation>
    </message>
    <message>
        <source>发送时间(分钟)</source>
        <translation>Interval (minutes)</translation>
    </message>
    <message>
        <source>重置所有</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgTopicSet</name>
    <message>
        <source>设置转发到话题</source>
        <translation>Send to a topic</translation>
    </message>
    <message>
        <source>此处是让您手动备注的，否则话题多了，容易混乱！ </source>
        <translation>A note for yourself, so that many topics do not get mixed up! </translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgTwoListPicker</name>
    <message>
        <source>待选择项</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>模糊搜索</source>
        <translation>Fuzzy search</translation>
    </message>
    <message>
        <source>已选择项</source>
        <translation>Chosen</translation>
    </message>
    <message>
        <source>刷新列表</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DlgUserSet</name>
    <message>
        <source>设置-发送者过滤</source>
        <translation>Sender filter</translation>
    </message>
    <message>
        <source>消息链接</source>
        <translation>Message link</translation>
    </message>
    <message>
        <source> 此处输入目标发送者发送过的任意一条消息链接，系统会自动获取该发送者的相关信息！ </source>
        <translation> Enter the link of any message the sender sent; the service looks up the sender for you! </translation>
    </message>
    <message>
        <source>获取发送者并新增</source>
        <translation>Look up sender and add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>用户列表</source>
        <translation>Users</translation>
    </message>
    <message>
        <source> 此处将会显示您选择的所有发送者，如某些不需要，请选中后点击【删除】按钮！ </source>
        <translation> All the senders you chose show here; to drop some, select them and click [Delete]! </translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source> 没有获取到发送者，请确认输入了正确的消息链接,如果是匿名发送，请对【匿名】选择框打勾即可 </source>
        <translation> No sender found. Check that the message link is right; for anonymous senders tick [Anonymous] instead </translation>
    </message>
</context>
<context>
    <name>DlgWarn</name>
    <message>
        <source>提示窗</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>启动后台服务。启动后请查看底部状态栏：显示“后台已连接”表示后台服务正在运行。</source>
        <translation>Starts the background service. Then watch the status bar: &quot;Service connected&quot; means the service is running.</translation>
    </message>
    <message>
        <source>停止后台服务。TD登录失败需要重新登录时，或勾选了新的代理后，请先停止服务，等待约一分钟后再启动服务（重启本程序效果相同）。</source>
        <translation>Stops the background service. When the TD login failed and you need to log in again, or after ticking a new proxy, stop the service, wait about a minute, then start it again (restarting the panel does the same).</translation>
    </message>
    <message>
        <source>添加或修改代理。添加或勾选新的代理后，请停止服务，等待服务完全关闭后再重新启动（或重启本程序），代理才能生效。</source>
        <translation>Adds or edits proxies. After adding or ticking a new proxy, stop the service, wait until it has shut down, then start it again (or restart the panel) for the proxy to take effect.</translation>
    </message>
    <message>
        <source>退出本程序：勾选“退出时关闭后台服务”时，同时停止后台服务；不勾选时只关闭窗口，后台服务继续运行并继续执行已保存的方案，再次启动本程序即可回到本窗口。</source>
        <translation>Quits the panel. With &quot;Stop the service on exit&quot; ticked, the background service stops too; otherwise only the window closes, the service keeps running its saved plans, and starting the panel again brings you back here.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>程序已运行，不需要再次启动</source>
        <translation>The service is already running, no need to start it again</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>启动命令已发出</source>
        <translation>The start command was sent</translation>
    </message>
    <message>
        <source>后台服务已停止</source>
        <translation>The background service has stopped</translation>
    </message>
    <message>
        <source>确定要停止后台服务吗？</source>
        <translation>Stop the background service?</translation>
    </message>
    <message>
        <source>保存全部</source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>以下页面有未保存的修改：
%1

退出前保存这些修改吗？</source>
        <translation>These pages have unsaved changes:
%1

Save them before quitting?</translation>
    </message>
    <message>
        <source>无法记住“退出时关闭后台服务”的选择：%1</source>
        <translation>Cannot remember the choice “Stop the service on exit”: %1</translation>
    </message>
</context>
<context>
    <name>NavTree</name>
    <message>
        <source>插件市场</source>
        <translation>Plugins</translation>
    </message>
</context>
<context>
    <name>PanelNotify</name>
    <message>
        <source>选择哪些事件发送桌面通知，以及关闭窗口时是否最小化到托盘。</source>
        <translation>Choose which events send desktop notices, whether closing the window minimizes to the tray, and the language.</translation>
    </message>
</context>
<context>
    <name>PanelTray</name>
    <message>
        <source>显示主窗口</source>
        <translation>Show the main window</translation>
    </message>
</context>
<context>
    <name>SpinX</name>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>WBBConfig</name>
    <message>
        <source>机器人-服务配置</source>
        <translation>Button bot - settings</translation>
    </message>
    <message>
        <source>机器人token</source>
        <translation>Bot token</translation>
    </message>
    <message>
        <source>请填入从Telegram的机器人创建机器人(@BotFather)处获取的token，然后保存；
若要更换token，请先在【机器人-服务状态】中停止机器人，再填入新的token并保存</source>
        <translation>Enter the token you got from Telegram&apos;s bot for creating bots (@BotFather), then save;
to change the token, first stop the bot under [Button bot - status], then enter the new token and save</translation>
    </message>
    <message>
        <source>最大发送次数(/分钟):</source>
        <translation>Max sends (per minute):</translation>
    </message>
    <message>
        <source>整个服务每分钟最多发送的次数；数值过大容易导致账号被封，建议先设为15~25</source>
        <translation>The most messages the whole service sends per minute; too high a number can get the account banned, 15 to 25 is a good start</translation>
    </message>
    <message>
        <source>显示详细日志</source>
        <translation>Show detailed log</translation>
    </message>
    <message>
        <source>勾选后，后台推送完整的工作日志(日志很多)，建议不勾选；
不勾选时，只推送关键日志</source>
        <translation>When ticked, the service sends its full working log (a lot of lines); best left unticked;
unticked, only the key lines are sent</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>WBBGrid</name>
    <message>
        <source>激活状态</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>来源群</source>
        <translation>Source chat</translation>
    </message>
    <message>
        <source>转发按钮设置</source>
        <translation>Buttons to add</translation>
    </message>
    <message>
        <source>转发群</source>
        <translation>Destination chat</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>来源群：公开或私有的群、频道，或私聊联系人，不能是机器人</source>
        <translation>Source chat: a public or private group or channel, or a private contact; not a bot</translation>
    </message>
    <message>
        <source>转发群：群、频道或联系人，不能是机器人</source>
        <translation>Destination chat: a group, channel or contact; not a bot</translation>
    </message>
</context>
<context>
    <name>WBBListButtons</name>
    <message>
        <source>这些按钮会显示在机器人所发送消息的底部</source>
        <translation>These buttons show at the bottom of each message the bot sends</translation>
    </message>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除单条数据</source>
        <translation>Delete this entry</translation>
    </message>
    <message>
        <source>调整顺序，向上移动</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>调整顺序，向下移动</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>每行按钮数量:</source>
        <translation>Buttons per row:</translation>
    </message>
    <message>
        <source>每行显示的按钮数量</source>
        <translation>How many buttons each row shows</translation>
    </message>
</context>
<context>
    <name>WBBListChats</name>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除单条数据</source>
        <translation>Delete this entry</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
</context>
<context>
    <name>WBBManager</name>
    <message>
        <source>机器人-服务状态</source>
        <translation>Button bot - status</translation>
    </message>
</context>
<context>
    <name>WBBOther</name>
    <message>
        <source>拆分合辑</source>
        <translation>Split albums</translation>
    </message>
    <message>
        <source>机器人无法给合辑(相册)添加按钮：
勾选后，合辑拆成单条消息发送，每条都带按钮；
不勾选时，合辑按原样发送，不带按钮</source>
        <translation>The bot cannot add buttons to an album:
ticked, an album is sent as single messages, each with the buttons;
unticked, an album is sent as it is, without buttons</translation>
    </message>
</context>
<context>
    <name>WBBStatus</name>
    <message>
        <source>激活方案</source>
        <translation>Enable plan</translation>
    </message>
</context>
<context>
    <name>WCCChat</name>
    <message>
        <source>来源频道</source>
        <translation>Source channel</translation>
    </message>
    <message>
        <source> [请选择一个来源频道] </source>
        <translation> [Choose a source channel] </translation>
    </message>
    <message>
        <source>从这个频道(群/联系人)中克隆内容，只支持单选，若要处理多个，请新增方案</source>
        <translation>Clone the content of this channel (group/contact); one only; for more, add plans</translation>
    </message>
    <message>
        <source>选择来源频道(群)</source>
        <translation>Choose source channel (group)</translation>
    </message>
    <message>
        <source>爬取话题或讨论组消息</source>
        <translation>Crawl topics or discussion messages</translation>
    </message>
    <message>
        <source>话题群或带评论区的频道请勾选：
频道会同时爬取其评论区（讨论组）的消息；
话题群请在下方设置要爬取的话题</source>
        <translation>Tick for topic groups or channels with comments:
a channel then also crawls its comments (discussion group);
for a topic group, set the topics to crawl below</translation>
    </message>
    <message>
        <source>强制下载</source>
        <translation>Force download</translation>
    </message>
    <message>
        <source>所有消息都先下载再发送，有利于搜索机器人的索引，但会占用大量带宽</source>
        <translation>Download every message before sending it; helps the index of search bots, but uses a lot of bandwidth</translation>
    </message>
</context>
<context>
    <name>WCCConfig</name>
    <message>
        <source>克隆-服务配置</source>
        <translation>Clone - settings</translation>
    </message>
    <message>
        <source>限速转发设置</source>
        <translation>Send rate</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source> 保存时出错，原因: %1 </source>
        <translation> Saving failed: %1 </translation>
    </message>
</context>
<context>
    <name>WCCFilter</name>
    <message>
        <source>开始条件</source>
        <translation>Start condition</translation>
    </message>
    <message>
        <source>结束条件</source>
        <translation>End condition</translation>
    </message>
</context>
<context>
    <name>WCCGrid</name>
    <message>
        <source>激活/类型</source>
        <translation>Enabled/types</translation>
    </message>
    <message>
        <source>来源群</source>
        <translation>Source chat</translation>
    </message>
    <message>
        <source>范围过滤</source>
        <translation>Range filter</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>目标转发群</source>
        <translation>Destination chats</translation>
    </message>
    <message>
        <source>请选择需要处理的消息类型（可多选），选择后请勾选下方的【激活方案】</source>
        <translation>Choose the message types to handle (several allowed), then tick [Enable plan] below</translation>
    </message>
</context>
<context>
    <name>WCCHis</name>
    <message>
        <source>消息链接</source>
        <translation>Message link</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>消息链接标记历史消息中的一个位置，链接所指的消息本身也包括在内；
相册（多个文件组成的消息）须填写其第一个文件的消息链接；
不能填写讨论组中的消息链接</source>
        <translation>A message link marks a place in the history; the linked message itself is included;
for an album (a message of several files) use the link of its first file;
links to discussion group messages are not allowed</translation>
    </message>
</context>
<context>
    <name>WCCLogAll</name>
    <message>
        <source>下载进度️:</source>
        <translation>Download progress️:</translation>
    </message>
    <message>
        <source>上传进度:</source>
        <translation>Upload progress:</translation>
    </message>
    <message>
        <source>下载进度️[%1]:</source>
        <translation>Download progress️[%1]:</translation>
    </message>
</context>
<context>
    <name>WCCManager</name>
    <message>
        <source>克隆-服务状态</source>
        <translation>Clone - status</translation>
    </message>
</context>
<context>
    <name>WCCMsgType</name>
    <message>
        <source>设置排除关键字</source>
        <translation>Set excluded keywords</translation>
    </message>
    <message>
        <source>消息中包含任意一个关键字时，不爬取该消息，其它消息照常爬取；
设置后须在配置页点击【💾 保存】才生效</source>
        <translation>A message containing any of the keywords is not crawled; other messages are crawled as usual;
click [💾 Save] on the settings page for it to take effect</translation>
    </message>
    <message>
        <source>设置包含关键字</source>
        <translation>Set required keywords</translation>
    </message>
    <message>
        <source>消息中包含任意一个关键字时才爬取该消息，其它消息不爬取；
设置后须在配置页点击【💾 保存】才生效</source>
        <translation>Only a message containing one of the keywords is crawled; other messages are not;
click [💾 Save] on the settings page for it to take effect</translation>
    </message>
    <message>
        <source>激活方案</source>
        <translation>Enable plan</translation>
    </message>
</context>
<context>
    <name>WCCSender</name>
    <message>
        <source>发送者过滤:</source>
        <translation>Sender filter:</translation>
    </message>
    <message>
        <source>所有</source>
        <translation>All</translation>
    </message>
    <message>
        <source>爬取所有发送者发送的消息；勾选该选项后，其他选项不可选！  </source>
        <translation>Crawl messages from every sender; when ticked, the other options are off!  </translation>
    </message>
    <message>
        <source>匿名</source>
        <translation>Anonymous</translation>
    </message>
    <message>
        <source>只爬取匿名用户发送的消息（若是频道，则发件人都是匿名的）  </source>
        <translation>Crawl only messages of anonymous senders (in a channel every sender is anonymous)  </translation>
    </message>
    <message>
        <source>管理员</source>
        <translation>Admins</translation>
    </message>
    <message>
        <source>这里只针对能够获取到管理员的群而言，建议不要只勾选这个；  </source>
        <translation>Only for groups whose admins can be read; better not tick only this;  </translation>
    </message>
    <message>
        <source>机器人</source>
        <translation>Bots</translation>
    </message>
    <message>
        <source> 只爬取机器人发送的消息；  </source>
        <translation> Crawl only messages sent by bots;  </translation>
    </message>
    <message>
        <source>选择发送者</source>
        <translation>Choose senders</translation>
    </message>
    <message>
        <source>  此处可以勾选您想要爬取的发送者，可以多选； </source>
        <translation>  Tick the senders whose messages you want to crawl, several allowed; </translation>
    </message>
</context>
<context>
    <name>WCCToChats</name>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>设置发送到话题</source>
        <translation>Send to a topic</translation>
    </message>
    <message>
        <source>删除单条数据</source>
        <translation>Delete this entry</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>发送错误时使用占位消息 </source>
        <translation>Send a placeholder on errors </translation>
    </message>
    <message>
        <source>勾选：发送出错时，用一条占位消息代替发送失败的消息；
不勾选：不发送任何代替消息，错误可在【查看爬取进度】中查看</source>
        <translation>Ticked: when sending fails, a placeholder message stands in for the failed one;
unticked: nothing is sent instead; errors show under [View crawl progress]</translation>
    </message>
</context>
<context>
    <name>WChannelDiscuss</name>
    <message>
        <source>讨论组类型设置</source>
        <translation>Discussion message types</translation>
    </message>
    <message>
        <source>这是针对频道讨论组（评论区）消息的第二重消息类型过滤</source>
        <translation>A second message type filter, for messages of a channel&apos;s discussion group (comments)</translation>
    </message>
</context>
<context>
    <name>WChatTopic</name>
    <message>
        <source>此处是让您手动备注的，否则话题多了，容易混乱！ </source>
        <translation>A note for yourself, so that many topics do not get mixed up! </translation>
    </message>
</context>
<context>
    <name>WCrawler</name>
    <message>
        <source>爬虫-服务状态</source>
        <translation>Crawler - status</translation>
    </message>
</context>
<context>
    <name>WGrid</name>
    <message>
        <source>状态/消息类型</source>
        <translation>Status/message types</translation>
    </message>
    <message>
        <source>来源群-过滤</source>
        <translation>Source chats - filter</translation>
    </message>
    <message>
        <source>替换规则</source>
        <translation>Replace rule</translation>
    </message>
    <message>
        <source>转发群</source>
        <translation>Destination chat</translation>
    </message>
</context>
<context>
    <name>WListChats</name>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>设置/修改开始结束条件</source>
        <translation>Set/change start and end conditions</translation>
    </message>
    <message>
        <source>删除单条数据</source>
        <translation>Delete this entry</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>强制下载</source>
        <translation>Force download</translation>
    </message>
    <message>
        <source>每条消息都先下载，再重新发送；
适合搜索机器人建立索引，但非常耗费流量</source>
        <translation>Download every message, then send it again;
good for search bots building an index, but uses a lot of traffic</translation>
    </message>
</context>
<context>
    <name>WListChatsDst</name>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除单条数据</source>
        <translation>Delete this entry</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>不发送没有标题的消息</source>
        <translation>Do not send messages without a caption</translation>
    </message>
    <message>
        <source> 替换后，消息如果没有标题，则不发送 </source>
        <translation> After replacing, a message without a caption is not sent </translation>
    </message>
</context>
<context>
    <name>WLogArea</name>
    <message>
        <source>所有</source>
        <translation>All</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>自动清除不重要日志</source>
        <translation>Clear minor log lines automatically</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>错误(%1)</source>
        <translation>Error (%1)</translation>
    </message>
</context>
<context>
    <name>WLogList</name>
    <message>
        <source>过滤日志</source>
        <translation>Filter log</translation>
    </message>
    <message>
        <source>导出日志</source>
        <translation>Export log</translation>
    </message>
    <message>
        <source>文本文件 (*.txt);;所有文件 (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>无法写入文件：</source>
        <translation>Cannot write the file: </translation>
    </message>
</context>
<context>
    <name>WMonitorType</name>
    <message>
        <source>开始条件</source>
        <translation>Start condition</translation>
    </message>
    <message>
        <source>结束条件</source>
        <translation>End condition</translation>
    </message>
</context>
<context>
    <name>WMsgType</name>
    <message>
        <source>消息中包含任意一个排除关键字时，该消息不会被爬取，其它消息照常爬取；
设置后须点击【💾 保存】才会生效</source>
        <translation>A message containing any excluded keyword is not crawled; other messages are crawled as usual;
click [💾 Save] for it to take effect</translation>
    </message>
    <message>
        <source>消息中包含任意一个包含关键字时，该消息才会被爬取，其它消息不爬取；
设置后须点击【💾 保存】才会生效</source>
        <translation>Only a message containing a required keyword is crawled; other messages are not;
click [💾 Save] for it to take effect</translation>
    </message>
    <message>
        <source>设置排除关键字</source>
        <translation>Set excluded keywords</translation>
    </message>
    <message>
        <source>设置包含关键字</source>
        <translation>Set required keywords</translation>
    </message>
    <message>
        <source>激活方案</source>
        <translation>Enable plan</translation>
    </message>
</context>
<context>
    <name>WPlanEditor</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>  获取配置出错：%1 </source>
        <translation>  Could not get the settings: %1 </translation>
    </message>
    <message>
        <source>后台服务的配置已更新，重新加载将丢失未保存的修改</source>
        <translation>The service&apos;s settings changed; reloading loses your unsaved changes</translation>
    </message>
    <message>
        <source>重新加载</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>保留我的修改</source>
        <translation>Keep my changes</translation>
    </message>
</context>
<context>
    <name>WRTAction</name>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>替换选中内容中的文字，支持正则表达式</source>
        <translation>Replace text in what is chosen; regular expressions allowed</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除选中的内容，可按关键字删除</source>
        <translation>Delete what is chosen; by keyword if you like</translation>
    </message>
    <message>
        <source>无法替换时删除</source>
        <translation>Delete when it cannot be replaced</translation>
    </message>
    <message>
        <source>消息无法修改，或没有修改的权限时，改为删除该消息（若也无法删除，则不处理）；
没有匹配任何替换规则的消息保持不变</source>
        <translation>When a message cannot be edited, or editing is not allowed, delete it instead (if that fails too, leave it);
messages that match no replace rule stay as they are</translation>
    </message>
</context>
<context>
    <name>WRTChat</name>
    <message>
        <source>来源频道</source>
        <translation>Source channel</translation>
    </message>
    <message>
        <source>从这个频道(群/联系人)中替换内容，只支持单选，若要处理多个，请新增方案</source>
        <translation>Replace content in this channel (group/contact); one only; for more, add plans</translation>
    </message>
    <message>
        <source>选择来源频道(群)</source>
        <translation>Choose source channel (group)</translation>
    </message>
    <message>
        <source>发送者过滤(若针对频道,勾选匿名/全选)</source>
        <translation>Sender filter (for a channel tick Anonymous/All)</translation>
    </message>
    <message>
        <source>文字内容过滤(针对[按关键字过滤]无效)</source>
        <translation>Text filter (not for [filter by keyword])</translation>
    </message>
    <message>
        <source>同时监控即时消息</source>
        <translation>Also watch new messages</translation>
    </message>
    <message>
        <source>勾选后，除了历史消息，新收到的即时消息也会被处理</source>
        <translation>When ticked, new incoming messages are handled too, not only the history</translation>
    </message>
</context>
<context>
    <name>WRTConfig</name>
    <message>
        <source>批量替换-服务配置</source>
        <translation>Bulk replace - settings</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>WRTDelKeywords</name>
    <message>
        <source>监控以下内容:</source>
        <translation>Watch:</translation>
    </message>
    <message>
        <source>消息内容包含以下任意一行时才删除该消息（纯文本，不支持通配符，每行一条）；
留空则删除本方案选中的所有消息</source>
        <translation>Delete a message only when its text contains one of the lines below (plain text, no wildcards, one per line);
leave empty to delete every message the plan selects</translation>
    </message>
</context>
<context>
    <name>WRTFilter</name>
    <message>
        <source>开始条件</source>
        <translation>Start condition</translation>
    </message>
    <message>
        <source>结束条件</source>
        <translation>End condition</translation>
    </message>
</context>
<context>
    <name>WRTGrid</name>
    <message>
        <source>激活状态</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>来源群及消息类型</source>
        <translation>Source chat and message types</translation>
    </message>
    <message>
        <source>过滤条件</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>此处可选择您想要批量处理的消息类型，可多选，选择完后请勾选下方的【激活方案】</source>
        <translation>Choose the message types to process (several allowed), then tick [Enable plan] below</translation>
    </message>
    <message>
        <source>开始日期需要早于结束日期，同样，开始消息链接的日期也要早于结束消息链接日期</source>
        <translation>The start date must be before the end date; likewise the start message link must be older than the end message link</translation>
    </message>
    <message>
        <source>在此选择对匹配到的内容进行的操作：替换或删除</source>
        <translation>Choose what to do with the matched content: replace or delete</translation>
    </message>
</context>
<context>
    <name>WRTManager</name>
    <message>
        <source>批量替换-服务状态</source>
        <translation>Bulk replace - status</translation>
    </message>
</context>
<context>
    <name>WRTStatus</name>
    <message>
        <source>处理以下类型的消息</source>
        <translation>Process these messages</translation>
    </message>
    <message>
        <source>激活方案</source>
        <translation>Enable plan</translation>
    </message>
</context>
<context>
    <name>WRTTextFilter</name>
    <message>
        <source>有文字</source>
        <translation>With text</translation>
    </message>
    <message>
        <source>只处理带有文字说明的视频、动画、音频、图片</source>
        <translation>Only videos, animations, audio and photos with a caption</translation>
    </message>
    <message>
        <source>无文字</source>
        <translation>Without text</translation>
    </message>
    <message>
        <source>只处理没有文字说明的视频、动画、音频、图片</source>
        <translation>Only videos, animations, audio and photos without a caption</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>有文字说明和没有文字说明的都处理</source>
        <translation>With or without a caption</translation>
    </message>
</context>
<context>
    <name>WRegexTest</name>
    <message>
        <source>需要替换的内容:</source>
        <translation>Text to replace:</translation>
    </message>
    <message>
        <source>选择替换内容</source>
        <translation>Choose text</translation>
    </message>
    <message>
        <source>从系统的markdown日志中选择需要替换的内容；
markdown日志由【TDlib全局设置】页的【💡 消息链接markdown】按钮获取</source>
        <translation>Choose the text to replace from the markdown log;
the markdown log is filled by [💡 Message link markdown] on the [TDlib settings] page</translation>
    </message>
    <message>
        <source>清空替换内容</source>
        <translation>Clear text</translation>
    </message>
    <message>
        <source>⚡️ 执行替换</source>
        <translation>⚡️ Run replace</translation>
    </message>
    <message>
        <source>复制结果到剪贴板</source>
        <translation>Copy result to clipboard</translation>
    </message>
    <message>
        <source>发送测试</source>
        <translation>Send test</translation>
    </message>
    <message>
        <source>替换后的结果:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>执行日志:</source>
        <translation>Run log:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>无法继续，替换的内容为空或替换表达式为空</source>
        <translation>Cannot continue: the text or the replace expression is empty</translation>
    </message>
    <message>
        <source>操行成功
</source>
        <translation>Done
</translation>
    </message>
    <message>
        <source>还没有替换的结果，无法发送</source>
        <translation>No result yet, nothing to send</translation>
    </message>
</context>
<context>
    <name>WReplaceList</name>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>复制项，用于粘贴到其它替换中</source>
        <translation>Copy the entry, to paste it into another replace list</translation>
    </message>
    <message>
        <source>粘贴复制的项</source>
        <translation>Paste the copied entry</translation>
    </message>
    <message>
        <source>调整顺序，向上移动</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>调整顺序，向下移动</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>清除所有</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>测试本方案中所有的替换规则，并输出最终结果</source>
        <translation>Test every replace rule of this plan and show the final result</translation>
    </message>
    <message>
        <source> 支持多条替换规则，支持通配符； </source>
        <translation> Several replace rules allowed, wildcards allowed; </translation>
    </message>
    <message>
        <source>不发送没有标题的消息</source>
        <translation>Do not send messages without a caption</translation>
    </message>
    <message>
        <source> 替换后，消息如果没有标题，则不发送 </source>
        <translation> After replacing, a message without a caption is not sent </translation>
    </message>
</context>
<context>
    <name>WRuler</name>
    <message>
        <source>设置每个转发群的发送间隔（分钟）：
0 表示不限速，有内容就发送，不等待；
例如群A设置为2、群B设置为10，则群A每2分钟收到一次发送，群B每10分钟收到一次，两者互不影响</source>
        <translation>Send interval of each destination chat (minutes):
0 means no limit: content is sent as soon as there is some;
e.g. with chat A at 2 and chat B at 10, A gets a send every 2 minutes and B every 10, independently</translation>
    </message>
    <message>
        <source>爬虫-服务配置</source>
        <translation>Crawler - settings</translation>
    </message>
    <message>
        <source>转发群限速管理</source>
        <translation>Destination send rates</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>WSearchBar</name>
    <message>
        <source>模糊搜索</source>
        <translation>Fuzzy search</translation>
    </message>
    <message>
        <source>模糊搜索来源群和目标群中内容(标题/id)</source>
        <translation>Fuzzy search in source and destination chats (title/id)</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
</context>
<context>
    <name>WServiceLog</name>
    <message>
        <source>服务状态</source>
        <translation>Service</translation>
    </message>
</context>
<context>
    <name>WTdLogin</name>
    <message>
        <source>td客户端状态</source>
        <translation>TD client status</translation>
    </message>
    <message>
        <source>TG绑定的手机号</source>
        <translation>Phone number of the TG account</translation>
    </message>
    <message>
        <source>限制服务的每分钟请求次数，次数过大时容易封号，初次使用时，建议设置为15-25</source>
        <translation>Limits the service&apos;s requests per minute; too many can get the account banned; 15 to 25 is a good start</translation>
    </message>
    <message>
        <source>最大请求次数(分钟):</source>
        <translation>Max requests (per minute):</translation>
    </message>
    <message>
        <source>隐藏电话号码</source>
        <translation>Hide phone number</translation>
    </message>
    <message>
        <source>🔄 刷新配置</source>
        <translation>🔄 Reload settings</translation>
    </message>
    <message>
        <source>💾 保存配置</source>
        <translation>💾 Save settings</translation>
    </message>
    <message>
        <source>登录帐号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>👨 开始登录</source>
        <translation>👨 Log in</translation>
    </message>
    <message>
        <source>登录TG帐号: 程序启动后须先登录，才能启动爬虫服务；更换帐号后也须重新登录</source>
        <translation>Log in to the TG account: after the panel starts, log in before starting the crawler; log in again after changing accounts</translation>
    </message>
    <message>
        <source>⚪️ 退出登录</source>
        <translation>⚪️ Log out</translation>
    </message>
    <message>
        <source>退出当前登录的TG帐号，这是更换帐号的第一步</source>
        <translation>Logs out of the current TG account; the first step of changing accounts</translation>
    </message>
    <message>
        <source>小工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>❌ 批量退群</source>
        <translation>❌ Leave chats</translation>
    </message>
    <message>
        <source>批量退出群组或删除联系人，有利于减少网络流量及cpu占用，提高爬取效率</source>
        <translation>Leave groups or delete contacts in bulk; saves traffic and CPU and makes crawling faster</translation>
    </message>
    <message>
        <source>✝️ 群链接-加群</source>
        <translation>✝️ Join by chat link</translation>
    </message>
    <message>
        <source>✝️ 消息链接-加群</source>
        <translation>✝️ Join by message link</translation>
    </message>
    <message>
        <source>💡 消息链接解析</source>
        <translation>💡 Parse message link</translation>
    </message>
    <message>
        <source>根据消息链接获取群/消息id</source>
        <translation>Get the chat/message id of a message link</translation>
    </message>
    <message>
        <source>💡 消息链接markdown</source>
        <translation>💡 Message link markdown</translation>
    </message>
    <message>
        <source>根据消息链接获取消息的markdown文本，可用于各模块中的替换测试</source>
        <translation>Get the markdown text of the linked message, for replace tests on every page</translation>
    </message>
    <message>
        <source>运行日志</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>自动清除不重要日志</source>
        <translation>Clear minor log lines automatically</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>请选择需要删除(退出)的群组或联系人</source>
        <translation>Choose the groups or contacts to delete (leave)</translation>
    </message>
    <message>
        <source>放弃未保存的修改？</source>
        <translation>Discard the unsaved changes?</translation>
    </message>
    <message>
        <source>确定要退出当前帐号吗？</source>
        <translation>Log out of the current account?</translation>
    </message>
</context>
<context>
    <name>WTopicBox</name>
    <message>
        <source>话题设置</source>
        <translation>Topic settings</translation>
    </message>
    <message>
        <source>消息链接</source>
        <translation>Message link</translation>
    </message>
    <message>
        <source>话题id</source>
        <translation>Topic id</translation>
    </message>
    <message>
        <source>获取话题id</source>
        <translation>Get topic id</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>请先填写消息链接</source>
        <translation>Fill in the message link first</translation>
    </message>
</context>
<context>
    <name>WidgetHttpSocks5</name>
    <message>
        <source>代理的用户名，没有时可以不填写</source>
        <translation>The proxy&apos;s user name; may be left empty when there is none</translation>
    </message>
    <message>
        <source>代理的口令，没有时可以不填写</source>
        <translation>The proxy&apos;s password; may be left empty when there is none</translation>
    </message>
    <message>
        <source>ip地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>口令</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>WidgetMtp</name>
    <message>
        <source>ip地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
</context>
<context>
    <name>WidgetReplace</name>
    <message>
        <source>把以下内容</source>
        <translation>Replace this</translation>
    </message>
    <message>
        <source>替换为以下内容</source>
        <translation>With this</translation>
    </message>
</context>
<context>
    <name>ant_config</name>
    <message>
        <source>还没有设置电话号码，无法保存</source>
        <translation>No phone number set yet, cannot save</translation>
    </message>
</context>
<context>
    <name>batch_test</name>
    <message>
        <source>没有结果</source>
        <translation>No results</translation>
    </message>
</context>
<context>
    <name>bb_doc</name>
    <message>
        <source>  您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！ </source>
        <translation>  One or more plans have no [source chat] or [destination chat], cannot save! Please check and try again! </translation>
    </message>
</context>
<context>
    <name>cc_doc</name>
    <message>
        <source>从界面中获取到了错误的配置数据，无法继续！ </source>
        <translation>Got wrong settings from the form, cannot continue! </translation>
    </message>
    <message>
        <source>开始条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！</source>
        <translation>The start condition&apos;s message link cannot come from the comments (it must link to a post of the main channel)!</translation>
    </message>
    <message>
        <source>结束条件的消息链接不能来自于评论区（必须是主频道贴子的链接）！</source>
        <translation>The end condition&apos;s message link cannot come from the comments (it must link to a post of the main channel)!</translation>
    </message>
    <message>
        <source>  [%1] 群爬取话题时，开始条件必须是消息链接，不能是日期  </source>
        <translation>  [%1] When a group crawls topics, the start condition must be a message link, not a date  </translation>
    </message>
    <message>
        <source> 您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！  </source>
        <translation> One or more plans have no [source chat] or [destination chat], cannot save! Please check and try again!  </translation>
    </message>
    <message>
        <source> 您有一个或多个方案未设置【转发群】，无法保存！请检查并处理后重试！  </source>
        <translation> One or more plans have no [destination chat], cannot save! Please check and try again!  </translation>
    </message>
    <message>
        <source>  以下来源群存在于两个或多个方案中，请确保一个来源群只存在于一个方案中，
请处理后再尝试保存（双击下方ID或群组标题可自动复制）：
</source>
        <translation>  These source chats are in two or more plans; a source chat must be in one plan only,
please fix it and save again (double-click an ID or chat title below to copy it):
</translation>
    </message>
    <message>
        <source>  以下目标群存在于两个或多个方案中，请确保一个目标群只存在于一个方案中，
        请处理后再尝试保存（双击下方ID或群组标题可自动复制）：
        </source>
        <translation>  These destination chats are in two or more plans; a destination chat must be in one plan only,
        please fix it and save again (double-click an ID or chat title below to copy it):
        </translation>
    </message>
</context>
<context>
    <name>cr_doc</name>
    <message>
        <source>  您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！ </source>
        <translation>  One or more plans have no [source chat] or [destination chat], cannot save! Please check and try again! </translation>
    </message>
    <message>
        <source>  以下来源群存在于两个或多个方案中，请确保一个来源群只存在于一个方案中，
请处理后再尝试保存（双击下方ID或群组标题可自动复制）：</source>
        <translation>  These source chats are in two or more plans; a source chat must be in one plan only,
please fix it and save again (double-click an ID or chat title below to copy it):</translation>
    </message>
    <message>
        <source>错误的标题</source>
        <translation>Wrong title</translation>
    </message>
</context>
<context>
    <name>dlg_button</name>
    <message>
        <source>新增按钮</source>
        <translation>Add button</translation>
    </message>
    <message>
        <source>修改按钮</source>
        <translation>Edit button</translation>
    </message>
</context>
<context>
    <name>dlg_cr_clear_his</name>
    <message>
        <source>清除爬取历史</source>
        <translation>Clear crawl history</translation>
    </message>
</context>
<context>
    <name>dlg_replace</name>
    <message>
        <source>支持markdown格式：
  [显示的文字](链接地址) 生成超链接；
  **文字** 显示为粗体；
以下字符要原样显示时，须在前面加反斜杠 \ ：[ ] ( ) { } ^ $ * . ? \ + |
超链接的显示文字中不能含有英文方括号 [ ]，中文全角括号【】不受影响</source>
        <translation>Markdown is supported:
  [shown text](link address) makes a link;
  **text** shows in bold;
to show these characters as they are, put a backslash \ before them: [ ] ( ) { } ^ $ * . ? \ + |
the shown text of a link cannot hold square brackets [ ]; full-width brackets 【】 are fine</translation>
    </message>
    <message>
        <source>要查找的内容，支持通配符：
  /*/ 代表任意多个字符，匹配到后面内容第一次能对上的位置为止（在 abcdddddh 中，d/*/d 匹配 dd）；
  /**/ 代表任意多个字符，尽可能多地匹配；
  /?/ 代表一个字符，可以连用（电话/?//?/ 匹配“电话”及其后的两个字符）；
换行也算字符；其它字符都按原样查找，无需转义</source>
        <translation>What to find; wildcards allowed:
  /*/ any number of characters, up to the first place where the rest fits (in abcdddddh, d/*/d matches dd);
  /**/ any number of characters, as many as possible;
  /?/ exactly one character, may be repeated (phone/?//?/ matches &quot;phone&quot; and the two characters after it);
line breaks count as characters; everything else is matched as it is, no escaping needed</translation>
    </message>
    <message>
        <source>选择markdown文本</source>
        <translation>Choose markdown text</translation>
    </message>
</context>
<context>
    <name>dlg_rt_clear_his</name>
    <message>
        <source>清除爬取历史</source>
        <translation>Clear crawl history</translation>
    </message>
</context>
<context>
    <name>filters</name>
    <message>
        <source>开始日期设置错误</source>
        <translation>Wrong start date</translation>
    </message>
    <message>
        <source>开始条件url设置错误</source>
        <translation>Wrong start condition link</translation>
    </message>
    <message>
        <source>无法继续，原因: 开始日期必须早于结束日期，参考:%1 - %2！</source>
        <translation>Cannot continue: the start date must be before the end date, see: %1 - %2!</translation>
    </message>
</context>
<context>
    <name>http_req</name>
    <message>
        <source>--请求错误：%1 
 ref: %2 </source>
        <translation>--Request failed: %1 
 ref: %2 </translation>
    </message>
</context>
<context>
    <name>launcher</name>
    <message>
        <source>无法自动启动后台服务，请手动启动
 位置:%1 
 请在启动后，点击确认
 请务必在后台连接后，转入配置页，【刷新配置】</source>
        <translation>Could not start the background service, please start it by hand
 Location: %1 
 Click OK once it has started
 Once the service is connected, open the settings page and click [Reload settings]</translation>
    </message>
    <message>
        <source>  无法自动启动后台服务，请手动启动(选择下面文件后，鼠标双击运行)
位置:%1 
请在启动后，点击确认</source>
        <translation>  Could not start the background service, please start it by hand (choose the file below and double-click it)
Location: %1 
Click OK once it has started</translation>
    </message>
</context>
<context>
    <name>link_dialogs</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>输入窗</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>请输入消息链接:</source>
        <translation>Enter the message link:</translation>
    </message>
    <message>
        <source>消息链接解析-输入窗</source>
        <translation>Parse message link</translation>
    </message>
    <message>
        <source>爬取进度-输入窗</source>
        <translation>Crawl progress</translation>
    </message>
    <message>
        <source>回复区消息链接-输入窗</source>
        <translation>Reply message link</translation>
    </message>
    <message>
        <source>请输入回复区的消息链接:</source>
        <translation>Enter the message link of the reply:</translation>
    </message>
</context>
<context>
    <name>log_list</name>
    <message>
        <source>双击可以复制当前行的内容</source>
        <translation>Double-click to copy the line</translation>
    </message>
    <message>
        <source>下载进度️[999]:</source>
        <translation>Download progress️[999]:</translation>
    </message>
</context>
<context>
    <name>login_bus_text</name>
    <message>
        <source>⛳️ 请求速度: %1 次/分钟 </source>
        <translation>⛳️ Requests: %1 per minute </translation>
    </message>
    <message>
        <source>  💾 磁盘可用空间: %1 G / 总空间: %2 G</source>
        <translation>  💾 Free disk space: %1 G / total: %2 G</translation>
    </message>
    <message>
        <source>%1 将在 %2 恢复访问</source>
        <translation>%1 until %2</translation>
    </message>
</context>
<context>
    <name>login_prompt</name>
    <message>
        <source>后台服务没有接受这个电话号码，请检查后重新输入</source>
        <translation>The service did not accept this phone number; check it and enter it again</translation>
    </message>
    <message>
        <source>电话号码须以+和国家代码开头，如: +8613912345678</source>
        <translation>The phone number must begin with + and the country code, for example: +8613912345678</translation>
    </message>
    <message>
        <source>后台服务没有接受这个验证码，请检查后重新输入</source>
        <translation>The service did not accept this login code; check it and enter it again</translation>
    </message>
    <message>
        <source>后台服务没有接受这个密码，请检查后重新输入</source>
        <translation>The service did not accept this password; check it and enter it again</translation>
    </message>
    <message>
        <source>后台服务: %1</source>
        <translation>The service said: %1</translation>
    </message>
    <message>
        <source>请输入电话号码</source>
        <translation>Enter the phone number</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the login code</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
</context>
<context>
    <name>msg_types</name>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>动画</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>msgbox</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>TovrikTG助手</source>
        <translation>TovrikTG Assistant</translation>
    </message>
</context>
<context>
    <name>notice_rules</name>
    <message>
        <source> 已停止</source>
        <translation> stopped</translation>
    </message>
    <message>
        <source> 报告错误</source>
        <translation> reports errors</translation>
    </message>
    <message>
        <source>另有 %1 条错误</source>
        <translation>%1 more errors</translation>
    </message>
    <message>
        <source>后台服务已断开</source>
        <translation>The background service disconnected</translation>
    </message>
    <message>
        <source>后台服务已重新连接</source>
        <translation>The background service reconnected</translation>
    </message>
    <message>
        <source>需要登录</source>
        <translation>Login needed</translation>
    </message>
    <message>
        <source>请输入电话号码</source>
        <translation>Enter the phone number</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the login code</translation>
    </message>
    <message>
        <source>请输入二次验证密码</source>
        <translation>Enter the two-step verification password</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 另有 %2 次停止</source>
        <translation>%1 stopped %2 more times</translation>
    </message>
    <message>
        <source>另有 %1 次登录请求</source>
        <translation>%1 more login requests</translation>
    </message>
    <message>
        <source>另有 %1 次断开</source>
        <translation>%1 more disconnections</translation>
    </message>
</context>
<context>
    <name>page_table</name>
    <message>
        <source>TD客户端插件</source>
        <translation>TD client plugins</translation>
    </message>
    <message>
        <source>机器人插件</source>
        <translation>Bot plugins</translation>
    </message>
    <message>
        <source>TDlib全局设置</source>
        <translation>TDlib settings</translation>
    </message>
    <message>
        <source>TD爬虫服务</source>
        <translation>TD crawler</translation>
    </message>
    <message>
        <source>批量替换/删除服务</source>
        <translation>Bulk replace/delete</translation>
    </message>
    <message>
        <source>频道群克隆服务</source>
        <translation>Channel clone</translation>
    </message>
    <message>
        <source>按钮机器人服务</source>
        <translation>Button bot</translation>
    </message>
</context>
<context>
    <name>panel_settings</name>
    <message>
        <source>文件超过 1 MB</source>
        <translation>the file is larger than 1 MB</translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>不是有效的 JSON</source>
        <translation>not valid JSON</translation>
    </message>
    <message>
        <source>内容不是 JSON 对象</source>
        <translation>its content is not a JSON object</translation>
    </message>
    <message>
        <source>⚠️ 面板设置文件 %1 无法使用（%2），也无法移开（%3）：本次使用默认设置，设置的改动不保存</source>
        <translation>⚠️ The panel settings file %1 cannot be used (%2) nor moved aside (%3): the defaults apply in this run, and changes to the settings are not saved</translation>
    </message>
    <message>
        <source>⚠️ 面板设置文件无法使用（%1），已移到 %2，本次使用默认设置</source>
        <translation>⚠️ The panel settings file cannot be used (%1); it was moved to %2, and the defaults apply in this run</translation>
    </message>
    <message>
        <source>⚠️ 面板设置文件无法使用，已移到 %1</source>
        <translation>⚠️ The panel settings file could not be used; it was moved to %1</translation>
    </message>
    <message>
        <source>⚠️ 面板设置未能保存到 %1（%2），原文件保持不变</source>
        <translation>⚠️ The panel settings could not be saved to %1 (%2); the file was left as it was</translation>
    </message>
</context>
<context>
    <name>plan_editor</name>
    <message>
        <source>放弃未保存的修改？</source>
        <translation>Discard the unsaved changes?</translation>
    </message>
</context>
<context>
    <name>plan_kit</name>
    <message>
        <source>新增方案：以选中的方案（点击方案所在行的空白处，该行变色即为选中）为模板新增，未选中时新增空白方案；
新增或修改后，须点击【💾 保存】，约一分钟后自动生效</source>
        <translation>New plan: a copy of the selected plan (click a blank spot of its row; the row changes colour), or an empty plan when none is selected;
after adding or changing, click [💾 Save]; it takes effect in about a minute</translation>
    </message>
    <message>
        <source>删除选中的方案，须点击【💾 保存】后约一分钟生效；
该方案仍在缓冲区中等待处理的内容，处理完后才会停止</source>
        <translation>Deletes the selected plan; takes effect about a minute after [💾 Save];
content of the plan still waiting in a buffer is handled first</translation>
    </message>
    <message>
        <source>激活所有方案，须点击【💾 保存】后生效</source>
        <translation>Enables every plan; takes effect after [💾 Save]</translation>
    </message>
    <message>
        <source>停用所有方案，须点击【💾 保存】后生效</source>
        <translation>Disables every plan; takes effect after [💾 Save]</translation>
    </message>
    <message>
        <source>从后台服务重新加载配置，可用于确认保存是否成功；
未保存的新增和修改将会丢失</source>
        <translation>Reloads the settings from the background service, to check that a save went through;
unsaved additions and changes are lost</translation>
    </message>
    <message>
        <source>保存配置：须在状态栏显示【后台已连接】时保存，否则保存无效；
所有修改都须保存后才生效</source>
        <translation>Saves the settings: only while the status bar shows [Service connected], otherwise nothing is saved;
every change takes effect only once saved</translation>
    </message>
    <message>
        <source>从备份中恢复配置文件</source>
        <translation>Restores a settings file from a backup</translation>
    </message>
    <message>
        <source>✝️ 新增方案</source>
        <translation>✝️ New plan</translation>
    </message>
    <message>
        <source>❌ 删除方案</source>
        <translation>❌ Delete plan</translation>
    </message>
    <message>
        <source>✅ 激活所有方案</source>
        <translation>✅ Enable all plans</translation>
    </message>
    <message>
        <source>🚫 停用所有方案</source>
        <translation>🚫 Disable all plans</translation>
    </message>
    <message>
        <source>🔄 刷新</source>
        <translation>🔄 Reload</translation>
    </message>
    <message>
        <source>💾 保存</source>
        <translation>💾 Save</translation>
    </message>
    <message>
        <source>📚 恢复配置</source>
        <translation>📚 Restore settings</translation>
    </message>
    <message>
        <source>后台服务未连接，配置没有保存！请在状态栏显示【后台已连接】后重试</source>
        <translation>The background service is not connected, the settings were not saved! Try again once the status bar shows [Service connected]</translation>
    </message>
</context>
<context>
    <name>regex_test</name>
    <message>
        <source>这是需要替换的内容，可以从系统的markdown日志中选择</source>
        <translation>The text to replace; can be chosen from the markdown log</translation>
    </message>
    <message>
        <source>这是需要替换后的内容，可以从发送到某一个群(频道/机器人/联系人)中进行测试</source>
        <translation>The text after replacing; can be tested by sending it to a chat (channel/bot/contact)</translation>
    </message>
    <message>
        <source>把替换后的结果发送到一个群(频道/机器人/联系人)中，查看实际效果；
请不要频繁发送，以免被Telegram封号</source>
        <translation>Sends the result to a chat (channel/bot/contact) to see how it really looks;
do not send too often, or Telegram may ban the account</translation>
    </message>
</context>
<context>
    <name>replace_rules</name>
    <message>
        <source>尾部添加: </source>
        <translation>Add at the end: </translation>
    </message>
    <message>
        <source>头部添加: </source>
        <translation>Add at the start: </translation>
    </message>
    <message>
        <source>替换: </source>
        <translation>Replace: </translation>
    </message>
</context>
<context>
    <name>rt_doc</name>
    <message>
        <source>开始条件类型设置错误</source>
        <translation>Wrong start condition type</translation>
    </message>
    <message>
        <source> 您有一个或多个方案未设置【来源群】或【转发群】，无法保存！请检查并处理后重试！  </source>
        <translation> One or more plans have no [source chat] or [destination chat], cannot save! Please check and try again!  </translation>
    </message>
    <message>
        <source>  发现 无来源群的规则，无法保存！！！ </source>
        <translation>  Found a rule without a source chat, cannot save!!! </translation>
    </message>
    <message>
        <source>  以下来源群存在于两个或多个方案中，请确保一个来源群只存在于一个方案中，
请处理后再尝试保存（双击下方ID或群组标题可自动复制）：
</source>
        <translation>  These source chats are in two or more plans; a source chat must be in one plan only,
please fix it and save again (double-click an ID or chat title below to copy it):
</translation>
    </message>
</context>
<context>
    <name>send_progress</name>
    <message>
        <source>群组： </source>
        <translation>Chat: </translation>
    </message>
    <message>
        <source>状态: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>已停止(存在错误)</source>
        <translation>Stopped (with errors)</translation>
    </message>
    <message>
        <source>运行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>最后日期: </source>
        <translation>Last date: </translation>
    </message>
    <message>
        <source>最后消息id: </source>
        <translation>Last message id: </translation>
    </message>
    <message>
        <source>消息内容: </source>
        <translation>Message text: </translation>
    </message>
    <message>
        <source>错误: </source>
        <translation>Error: </translation>
    </message>
</context>
<context>
    <name>service_status</name>
    <message>
        <source>🟢 已启动</source>
        <translation>🟢 Running</translation>
    </message>
    <message>
        <source>🚫 已停止</source>
        <translation>🚫 Stopped</translation>
    </message>
    <message>
        <source>❓ 未知</source>
        <translation>❓ Unknown</translation>
    </message>
    <message>
        <source>[♦️爬取已停止]</source>
        <translation>[♦️Crawling stopped]</translation>
    </message>
    <message>
        <source>💡 查看爬取进度</source>
        <translation>💡 View crawl progress</translation>
    </message>
    <message>
        <source>服务状态</source>
        <translation>Service</translation>
    </message>
</context>
<context>
    <name>stat_fields</name>
    <message>
        <source>24小时接收消息</source>
        <translation>Messages received in 24 h</translation>
    </message>
    <message>
        <source>24小时转发消息</source>
        <translation>Messages forwarded in 24 h</translation>
    </message>
    <message>
        <source>1小时接收消息</source>
        <translation>Messages received in 1 h</translation>
    </message>
    <message>
        <source>1小时转发消息</source>
        <translation>Messages forwarded in 1 h</translation>
    </message>
    <message>
        <source>累计转发错误</source>
        <translation>Forward errors in total</translation>
    </message>
    <message>
        <source>转发缓冲区长度</source>
        <translation>Forward buffer length</translation>
    </message>
    <message>
        <source>错误缓冲区长度</source>
        <translation>Error buffer length</translation>
    </message>
    <message>
        <source>24小时爬取消息</source>
        <translation>Messages crawled in 24 h</translation>
    </message>
    <message>
        <source>24小时发送消息</source>
        <translation>Messages sent in 24 h</translation>
    </message>
    <message>
        <source>1小时爬取消息</source>
        <translation>Messages crawled in 1 h</translation>
    </message>
    <message>
        <source>1小时发送消息</source>
        <translation>Messages sent in 1 h</translation>
    </message>
    <message>
        <source>历史缓冲区长度</source>
        <translation>History buffer length</translation>
    </message>
    <message>
        <source>发送缓冲区长度</source>
        <translation>Send buffer length</translation>
    </message>
    <message>
        <source>下载目录大小</source>
        <translation>Download folder size</translation>
    </message>
    <message>
        <source>错误累计</source>
        <translation>Errors in total</translation>
    </message>
    <message>
        <source>24小时修改消息</source>
        <translation>Messages edited in 24 h</translation>
    </message>
    <message>
        <source>24小时删除消息</source>
        <translation>Messages deleted in 24 h</translation>
    </message>
    <message>
        <source>1小时修改消息</source>
        <translation>Messages edited in 1 h</translation>
    </message>
    <message>
        <source>1小时删除消息</source>
        <translation>Messages deleted in 1 h</translation>
    </message>
    <message>
        <source>即时缓冲区长度</source>
        <translation>Live buffer length</translation>
    </message>
    <message>
        <source>合辑缓冲区长度</source>
        <translation>Album buffer length</translation>
    </message>
    <message>
        <source>删除缓冲区长度</source>
        <translation>Delete buffer length</translation>
    </message>
    <message>
        <source>搜索缓冲区长度</source>
        <translation>Search buffer length</translation>
    </message>
    <message>
        <source>24小时内分析消息</source>
        <translation>Messages examined in 24 h</translation>
    </message>
    <message>
        <source>24小时内转发消息</source>
        <translation>Messages forwarded in 24 h</translation>
    </message>
    <message>
        <source>1小时内分析消息</source>
        <translation>Messages examined in 1 h</translation>
    </message>
    <message>
        <source>1小时内转发消息</source>
        <translation>Messages forwarded in 1 h</translation>
    </message>
    <message>
        <source>发送错误</source>
        <translation>Send errors</translation>
    </message>
    <message>
        <source>请求速度</source>
        <translation>Request rate</translation>
    </message>
</context>
<context>
    <name>stats::StatsStore</name>
    <message>
        <source>⚠️ 统计历史数据库 %1 无法使用（%2），也无法移开，本次运行不记录统计历史</source>
        <translation>⚠️ The statistics history database %1 cannot be used (%2) nor moved aside; no statistics history is kept in this run</translation>
    </message>
    <message>
        <source>⚠️ 统计历史数据库无法使用（%1），已移到 %2；新建数据库也失败（%3），本次运行不记录统计历史</source>
        <translation>⚠️ The statistics history database cannot be used (%1) and was moved to %2; making a new one failed too (%3); no statistics history is kept in this run</translation>
    </message>
    <message>
        <source>⚠️ 统计历史数据库无法使用（%1），已移到 %2，重新开始记录</source>
        <translation>⚠️ The statistics history database cannot be used (%1); it was moved to %2 and recording starts afresh</translation>
    </message>
    <message>
        <source>⚠️ 统计历史数据库 %1 被其他程序占用（%2），等待 %3 秒后仍无法使用，本次运行不记录统计历史</source>
        <translation>⚠️ The statistics history database %1 is held by another program (%2) and was still in use after %3 seconds; no statistics history is kept in this run</translation>
    </message>
    <message>
        <source>⚠️ 统计历史数据库 %1 无法使用（%2），本次运行不记录统计历史</source>
        <translation>⚠️ The statistics history database %1 cannot be used (%2); no statistics history is kept in this run</translation>
    </message>
    <message>
        <source>⚠️ 统计历史写入失败（%1），这批统计暂未记录，稍后重试</source>
        <translation>⚠️ Writing the statistics history failed (%1); these statistics are not recorded yet and will be tried again</translation>
    </message>
</context>
<context>
    <name>stats::WStatsTrend</name>
    <message>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>统计趋势</source>
        <translation>Statistics trend</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
</context>
<context>
    <name>stats_rules</name>
    <message>
        <source>1小时</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>24小时</source>
        <translation>24 hours</translation>
    </message>
    <message>
        <source>7天</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>最近%1的统计趋势。</source>
        <translation>Statistics trend of the last %1. </translation>
    </message>
    <message>
        <source>尚无记录。</source>
        <translation>No records yet.</translation>
    </message>
    <message>
        <source> 无数值</source>
        <translation> no value</translation>
    </message>
    <message>
        <source>最新值：</source>
        <translation>Latest values: </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>status</name>
    <message>
        <source> 🚫 后台未连接</source>
        <translation> 🚫 Service not connected</translation>
    </message>
    <message>
        <source> 🟢 后台已连接</source>
        <translation> 🟢 Service connected</translation>
    </message>
    <message>
        <source> 👤 TD用户未登录</source>
        <translation> 👤 TD user not logged in</translation>
    </message>
    <message>
        <source> ❓ TD登录状态未知</source>
        <translation> ❓ TD login unknown</translation>
    </message>
    <message>
        <source> 🧑‍ TD用户已登录</source>
        <translation> 🧑‍ TD user logged in</translation>
    </message>
    <message>
        <source>🚥 TD网络通讯正常</source>
        <translation>🚥 TD network OK</translation>
    </message>
    <message>
        <source>🚫 TD网络通讯断开</source>
        <translation>🚫 TD network down</translation>
    </message>
    <message>
        <source> ❓ TD网络通讯未知</source>
        <translation> ❓ TD network unknown</translation>
    </message>
    <message>
        <source> 📌 TD帐号限制访问</source>
        <translation> 📌 TD account restricted</translation>
    </message>
    <message>
        <source> 🌐 TD帐号状态正常</source>
        <translation> 🌐 TD account OK</translation>
    </message>
    <message>
        <source> ❓ TD帐号状态未知</source>
        <translation> ❓ TD account unknown</translation>
    </message>
    <message>
        <source>⛳️ 请求速度:  </source>
        <translation>⛳️ Requests:  </translation>
    </message>
    <message>
        <source>TovrikTG助手</source>
        <translation>TovrikTG Assistant</translation>
    </message>
    <message>
        <source>▶️启动服务</source>
        <translation>▶️Start service</translation>
    </message>
    <message>
        <source>🚫停止服务</source>
        <translation>🚫Stop service</translation>
    </message>
    <message>
        <source>🌐代理设置</source>
        <translation>🌐Proxy</translation>
    </message>
    <message>
        <source>💃🏻 退出</source>
        <translation>💃🏻 Quit</translation>
    </message>
    <message>
        <source>退出时关闭后台服务</source>
        <translation>Stop the service on exit</translation>
    </message>
    <message>
        <source>🔔 通知设置</source>
        <translation>🔔 Settings</translation>
    </message>
</context>
<context>
    <name>status_note</name>
    <message>
        <source>后台服务未连接，操作未完成</source>
        <translation>The background service is not connected; nothing was done</translation>
    </message>
    <message>
        <source>配置已发送到后台服务，约1分钟后自动生效</source>
        <translation>Settings sent to the background service; they take effect in about a minute</translation>
    </message>
</context>
<context>
    <name>table_dialogs</name>
    <message>
        <source>

双击可复制内容</source>
        <translation>

Double-click to copy</translation>
    </message>
</context>
<context>
    <name>two_list_picker</name>
    <message>
        <source>刷新后，请等待约1分钟再重新打开本窗口；
请勿频繁刷新：每次刷新都会消耗一部分有限的请求额度，并拖慢其他任务。</source>
        <translation>After refreshing, wait about a minute before opening this window again;
do not refresh often: each refresh uses up part of a limited request allowance and slows other tasks down.</translation>
    </message>
    <message>
        <source>选择窗 [群/频道/机器人/联系人]</source>
        <translation>Choose [groups/channels/bots/contacts]</translation>
    </message>
</context>
<context>
    <name>w_grid</name>
    <message>
        <source>选择需要爬取的消息类型，可多选；
相册中只要包含一种选中的类型就会被爬取；
【文本】指纯文字消息</source>
        <translation>Choose the message types to crawl, several allowed;
an album is crawled when it holds one of the chosen types;
[Text] means text-only messages</translation>
    </message>
    <message>
        <source>需要监控并爬取的群：公开群、私有群、频道、机器人、私聊均可</source>
        <translation>The chats to watch and crawl: public groups, private groups, channels, bots and private chats all work</translation>
    </message>
    <message>
        <source>替换爬取到的消息中的部分内容，例如视频标题中的广告、联系方式等</source>
        <translation>Replace parts of the crawled messages, such as ads or contact details in video captions</translation>
    </message>
    <message>
        <source>接收爬取内容的群、频道、联系人或机器人；
发送频率在上方【转发群限速管理】中设置</source>
        <translation>The groups, channels, contacts or bots that receive the crawled content;
the send rate is set under [Destination send rates] above</translation>
    </message>
</context>
<context>
    <name>w_log</name>
    <message>
        <source>爬虫状态</source>
        <translation>Crawler</translation>
    </message>
    <message>
        <source>▶️ 启动爬虫服务</source>
        <translation>▶️ Start crawler</translation>
    </message>
    <message>
        <source>启动爬虫服务，开始执行已保存的方案和替换规则；
状态显示【已启动】表示正在执行；
每次启动本程序后，都须点击此按钮，方案才会开始执行</source>
        <translation>Starts the crawler service, which runs the saved plans and replace rules;
the status [Running] means it is working;
after every start of the panel, click this button for the plans to run</translation>
    </message>
    <message>
        <source>⏹️ 停止爬虫服务</source>
        <translation>⏹️ Stop crawler</translation>
    </message>
    <message>
        <source>停止爬虫服务，停止执行方案和替换规则；
状态显示【已停止】表示爬取已暂停，不会转发、爬取或下载任何内容</source>
        <translation>Stops the crawler service and its plans and replace rules;
the status [Stopped] means crawling is paused: nothing is forwarded, crawled or downloaded</translation>
    </message>
    <message>
        <source>⏹ 停止爬取</source>
        <translation>⏹ Stop crawling</translation>
    </message>
    <message>
        <source>停止所有方案的爬取，队列中已有的内容会继续发送；
如需恢复爬取：先停止爬虫服务，等状态显示【已停止】后再启动，或者重启本程序</source>
        <translation>Stops crawling for every plan; content already queued is still sent;
to resume crawling, stop the crawler service, wait for [Stopped], then start it, or restart the panel</translation>
    </message>
    <message>
        <source>✋ 手动指定爬取进度</source>
        <translation>✋ Set crawl progress</translation>
    </message>
    <message>
        <source>通过消息链接手动指定爬取进度：从该消息之后继续爬取（不包含该消息）；
该链接之后的发送记录会被清除；
须先登录帐号</source>
        <translation>Sets the crawl progress by a message link: crawling continues after that message (not including it);
send records after that link are cleared;
requires login</translation>
    </message>
    <message>
        <source>🧹 清除爬取历史</source>
        <translation>🧹 Clear crawl history</translation>
    </message>
    <message>
        <source>清除爬取和发送历史，之前爬取过的消息可以再次爬取；
不清除时，爬取过的消息不会再次爬取，以免重复</source>
        <translation>Clears the crawl and send history, so that messages crawled before can be crawled again;
without clearing, crawled messages are never crawled twice</translation>
    </message>
    <message>
        <source>爬虫统计</source>
        <translation>Crawler statistics</translation>
    </message>
    <message>
        <source>缓冲区统计</source>
        <translation>Buffer statistics</translation>
    </message>
</context>
<context>
    <name>w_ruler</name>
    <message>
        <source>以选中的方案（点击方案所在行的空白处，该行变色即为选中）为模板新增方案，未选中时新增空白方案；
所有新增或修改，点击【💾 保存】后约一分钟自动生效，无需其它操作</source>
        <translation>New plan: a copy of the selected plan (click a blank spot of its row; the row changes colour), or an empty plan when none is selected;
every addition or change takes effect about a minute after [💾 Save], nothing else needed</translation>
    </message>
    <message>
        <source>删除选中的方案，点击【💾 保存】后约一分钟生效；
该方案已在发送缓冲区中等待的内容，会先发送完</source>
        <translation>Deletes the selected plan; takes effect about a minute after [💾 Save];
content of the plan already waiting in the send buffer is sent first</translation>
    </message>
    <message>
        <source>激活所有方案，须点击【💾 保存】后生效</source>
        <translation>Enables every plan; takes effect after [💾 Save]</translation>
    </message>
    <message>
        <source>停用所有方案，须点击【💾 保存】后生效</source>
        <translation>Disables every plan; takes effect after [💾 Save]</translation>
    </message>
    <message>
        <source>重新加载本页，可用于查看保存是否成功；
未保存的新增和修改将会消失</source>
        <translation>Reloads this page, to check that a save went through;
unsaved additions and changes disappear</translation>
    </message>
    <message>
        <source>保存前请确认状态栏显示【后台已连接】，否则不会保存；
所有修改都须点击此按钮保存</source>
        <translation>Before saving, check that the status bar shows [Service connected], or nothing is saved;
every change must be saved with this button</translation>
    </message>
    <message>
        <source>从备份中恢复配置文件</source>
        <translation>Restores a settings file from a backup</translation>
    </message>
</context>
<context>
    <name>w_td_login</name>
    <message>
        <source>电话号码须带国际区号(加号和国家代码)，数字之间不要有空格，如: +8613912345678
更换帐号时: 先退出登录，输入新的电话号码并保存配置，再重新登录</source>
        <translation>The phone number needs its international code (a plus and the country code), no blanks between digits, e.g. +8613912345678
To change accounts: log out first, enter the new phone number and save the settings, then log in again</translation>
    </message>
    <message>
        <source>api_id和api_hash来自您在telegram开发者网站(my.telegram.org)上注册的应用
两者都留空时，服务使用它默认的api_id和api_hash</source>
        <translation>api_id and api_hash come from the app you registered on Telegram&apos;s developer site (my.telegram.org)
With both left empty, the service uses its own default api_id and api_hash</translation>
    </message>
    <message>
        <source>加入群或频道(可用于在其它终端加入无效时，每次加群会刷新用户列表)</source>
        <translation>Join a group or channel (useful when joining from another client does not work; each join refreshes the user list)</translation>
    </message>
</context>
<context>
    <name>wbb_log</name>
    <message>
        <source>机器人用户名</source>
        <translation>Bot user name</translation>
    </message>
    <message>
        <source>启动前请先配置好机器人；
若提示【请勿频繁进行启动】，请等待约半分钟后再启动；
机器人通过HTTP访问Telegram，若需要代理，请在主工具栏的代理设置中设置HTTP代理</source>
        <translation>Set up the bot before starting it;
if it says [Do not start too often], wait about half a minute and start again;
the bot reaches Telegram over HTTP; if it needs a proxy, set an HTTP proxy under Proxy in the main toolbar</translation>
    </message>
    <message>
        <source>停止后，机器人不再进行任何工作</source>
        <translation>Once stopped, the bot does no work at all</translation>
    </message>
    <message>
        <source>▶️ 启动服务</source>
        <translation>▶️ Start service</translation>
    </message>
    <message>
        <source>⏹️ 停止服务</source>
        <translation>⏹️ Stop service</translation>
    </message>
    <message>
        <source>运行统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>缓冲区状态</source>
        <translation>Buffers</translation>
    </message>
</context>
<context>
    <name>wcc_chat</name>
    <message>
        <source>从话题群中想要爬取的话题里，复制任意一条消息链接粘贴到这里，再点击【获取话题id】；
只会爬取该话题的内容，如需爬取多个话题，请新增多个方案</source>
        <translation>Copy the link of any message in the topic to crawl, paste it here, then click [Get topic id];
only that topic is crawled; to crawl several topics, add several plans</translation>
    </message>
</context>
<context>
    <name>wcc_log</name>
    <message>
        <source>▶️ 启动服务</source>
        <translation>▶️ Start service</translation>
    </message>
    <message>
        <source>启动前请先配置好服务；
如果服务提示【请勿频繁进行启动】，请等待半分钟后再启动</source>
        <translation>Set up the service before starting it;
if the service says [Do not start too often], wait half a minute and start again</translation>
    </message>
    <message>
        <source>⏹️ 停止服务</source>
        <translation>⏹️ Stop service</translation>
    </message>
    <message>
        <source>启动与停止之间至少间隔30秒</source>
        <translation>Wait at least 30 seconds between start and stop</translation>
    </message>
    <message>
        <source>所有方案停止爬取，但已在等待发送的内容会继续发送；
直到停止服务并在提示【服务已停止】后重新启动，或重启程序后才恢复</source>
        <translation>Every plan stops crawling; content already waiting is still sent;
crawling resumes only after the service is stopped and, once it says [Service stopped], started again, or after the panel restarts</translation>
    </message>
    <message>
        <source>✋ 手动指定爬取进度</source>
        <translation>✋ Set crawl progress</translation>
    </message>
    <message>
        <source>从指定的消息链接之后继续爬取（不包括该消息）；
该链接之后的发送记录会被清除；须已登录帐号</source>
        <translation>Continue crawling after the given message link (that message excluded);
the send records after that link are cleared; requires login</translation>
    </message>
    <message>
        <source>🧹 清除爬取历史</source>
        <translation>🧹 Clear crawl history</translation>
    </message>
    <message>
        <source>爬取过的消息不会再次爬取，以免重复；
清除来源的爬取历史后，其消息可以重新爬取</source>
        <translation>Messages already crawled are not crawled again, to avoid repeats;
after clearing a source&apos;s crawl history its messages can be crawled again</translation>
    </message>
    <message>
        <source>✋ 手动指定讨论组消息同步</source>
        <translation>✋ Sync discussion by hand</translation>
    </message>
    <message>
        <source>用于发送后没有获取到正确id的讨论组消息；
来源链接不能是正在爬取的那条消息；须已登录帐号</source>
        <translation>For discussion messages that got no correct id after sending;
the source link must not be the message being crawled right now; requires login</translation>
    </message>
    <message>
        <source>列出并处理讨论组克隆中发送后没有获取到主消息id的内容，可手动指定对应关系；须已登录帐号</source>
        <translation>Lists the cloned discussion content that got no main message id after sending, and lets you match it by hand; requires login</translation>
    </message>
    <message>
        <source>列出同步失败的讨论组消息；
在来源频道中回复一条新消息会触发其同步</source>
        <translation>Lists the discussion messages that failed to sync;
a new reply in the source channel starts their sync</translation>
    </message>
    <message>
        <source>运行统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>缓冲区状态</source>
        <translation>Buffers</translation>
    </message>
    <message>
        <source>讨论组消息-无新id</source>
        <translation>Discussion: no new id</translation>
    </message>
    <message>
        <source>讨论组消息-无法同步</source>
        <translation>Discussion: cannot sync</translation>
    </message>
    <message>
        <source>⏹ 停止爬取</source>
        <translation>⏹ Stop crawling</translation>
    </message>
</context>
<context>
    <name>wcc_to_chats</name>
    <message>
        <source>从话题群中想要转发到的话题里，复制任意一条消息链接粘贴到这里，再点击【获取话题id】；
消息将只发送到该话题</source>
        <translation>Copy the link of any message in the topic to send to, paste it here, then click [Get topic id];
messages are then sent to that topic only</translation>
    </message>
</context>
<context>
    <name>wrt_chat</name>
    <message>
        <source> [请选择一个来源频道] </source>
        <translation> [Choose a source channel] </translation>
    </message>
    <message>
        <source>我的消息</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>匿名消息</source>
        <translation>Anonymous</translation>
    </message>
    <message>
        <source>其它用户消息</source>
        <translation>Others</translation>
    </message>
</context>
<context>
    <name>wrt_log</name>
    <message>
        <source>启动前请先配置好服务；
若提示【请勿频繁进行启动】，请等待约半分钟后再启动；
启动和停止之间至少间隔30秒</source>
        <translation>Set up the service before starting it;
if it says [Do not start too often], wait about half a minute and start again;
wait at least 30 seconds between start and stop</translation>
    </message>
    <message>
        <source>启动和停止之间至少间隔30秒</source>
        <translation>Wait at least 30 seconds between start and stop</translation>
    </message>
    <message>
        <source>▶️ 启动服务</source>
        <translation>▶️ Start service</translation>
    </message>
    <message>
        <source>⏹️ 停止服务</source>
        <translation>⏹️ Stop service</translation>
    </message>
    <message>
        <source>🧹 清除爬取历史</source>
        <translation>🧹 Clear crawl history</translation>
    </message>
    <message>
        <source>若要在同一个群中多次替换或删除，每次执行完后请清除该群的爬取历史</source>
        <translation>To replace or delete several times in the same chat, clear that chat&apos;s crawl history after each run</translation>
    </message>
    <message>
        <source>运行统计</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>缓冲区状态</source>
        <translation>Buffers</translation>
    </message>
</context>
</TS>
